#include <gtest/gtest.h>

#include <QMimeDatabase>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

const fs::path kDesktop = fs::path(DOTWRIGHT_SOURCE_DIR) / "data" / "desktop";

// The MIME types the desktop entry opens.
std::vector<std::string> EntryTypes() {
  std::ifstream entry(kDesktop / "dotwright.desktop");
  std::vector<std::string> types;
  for (std::string line; std::getline(entry, line);) {
    if (!line.starts_with("MimeType=")) continue;
    std::size_t begin = line.find('=') + 1;
    for (std::size_t end; (end = line.find(';', begin)) != std::string::npos; begin = end + 1) {
      types.push_back(line.substr(begin, end - begin));
    }
  }
  return types;
}

// Files as a file manager meets them, and what a desktop should take them
// for once our types are installed beside the system's.
struct TypedFile {
  const char* name;
  const char* type;
};
constexpr TypedFile kTypedFiles[] = {
    {"frames.qma", "application/x-dotwright-animation"},
    // A picture file under a name that says nothing: known by its bytes.
    {"download", "application/x-dotwright-picture"},
    // Qt's QML sources stay what they are.
    {"Main.qml", "text/x-qml"},
};

// Makes a data folder holding our MIME package, compiled, and the files.
void MakeDataFolder(const fs::path& data) {
  fs::create_directories(data / "share" / "mime" / "packages");
  fs::copy_file(kDesktop / "dotwright-mime.xml",
                data / "share" / "mime" / "packages" / "dotwright.xml");
  const std::string compile = "XDG_DATA_DIRS=" + (data / "share").string() +
                              " update-mime-database " + (data / "share" / "mime").string();
  ASSERT_EQ(std::system(compile.c_str()), 0);
  WriteDeviceFile(data / "frames.qma", {0, 1});
  WriteDeviceFile(data / "picture.qml", {2});
  fs::rename(data / "picture.qml", data / "download");
  WriteBytes(data / "Main.qml", "import QtQuick\n\nItem {\n    width: 160\n}\n");
}

// Qt reads the MIME database once in a process, so the types are looked up
// in a child of the test that has seen no other database.
[[noreturn]] void ReportTypes(const fs::path& data) {
  setenv("XDG_DATA_HOME", (data / "home").c_str(), 1);
  setenv("XDG_DATA_DIRS", ((data / "share").string() + ":/usr/share").c_str(), 1);
  const QMimeDatabase types;
  for (const TypedFile& file : kTypedFiles) {
    const QString path = QString::fromStdString((data / file.name).string());
    std::fprintf(stderr, "%s=%s\n", file.name,
                 types.mimeTypeForFile(path).name().toStdString().c_str());
  }
  for (const std::string& type : EntryTypes()) {
    if (!types.mimeTypeForName(QString::fromStdString(type)).isValid()) {
      std::fprintf(stderr, "unknown %s\n", type.c_str());
    }
  }
  std::fprintf(stderr, "done\n");
  std::exit(0);
}

TEST(FileTypes, TheDesktopKnowsTheDeviceFilesAndEveryTypeTheEntryOpens) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const test::TempDir data;
  MakeDataFolder(data.Path());
  EXPECT_GE(EntryTypes().size(), 6U);
  std::string expected;
  for (const TypedFile& file : kTypedFiles) {
    expected += std::string(file.name) + "=" + file.type + "\n";
  }
  // Nothing unknown between the files' types and the end.
  EXPECT_EXIT(ReportTypes(data.Path()), testing::ExitedWithCode(0), expected + "done\n");
}

}  // namespace
}  // namespace dw
