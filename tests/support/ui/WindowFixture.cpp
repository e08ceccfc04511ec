/*
 * Runs the main window against temporary folders and a scripted prompter. The constructor
 * redirects the configuration folder before a window exists, Open builds and shows the window, and
 * the helpers then queue the answers a step will need before triggering it. The destructor undoes
 * this in reverse.
 */
#include "tests/support/ui/WindowFixture.h"

#include <QComboBox>
#include <QToolButton>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "input/ui/InputPage.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/InputFiles.h"

namespace dw {

WindowTest::WindowTest() {
  if (const char* home = std::getenv("XDG_CONFIG_HOME")) {
    hadConfigHome_ = true;
    // Copied into a string, because setenv may invalidate the pointer getenv returned.
    savedConfigHome_ = home;
  }
  setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
}

WindowTest::~WindowTest() {
  // The window goes first, so anything it does while closing down still sees the temporary
  // configuration folder.
  window.reset();
  if (hadConfigHome_) {
    setenv("XDG_CONFIG_HOME", savedConfigHome_.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

void WindowTest::PlaceShippedCatalog() const {
  std::filesystem::copy_file(std::filesystem::path(DOTWRIGHT_BUILD_DATA_DIR) / "dotwright.MSG",
                             CatalogFile());
}

void WindowTest::WriteCatalog(std::string_view text) const {
  // The text is preceded by the UTF-8 byte order mark.
  WriteBytes(CatalogFile(), "\xEF\xBB\xBF" + std::string(text));
}

TForm1& WindowTest::Open(const std::filesystem::path& program) {
  window = std::make_unique<TForm1>(prompter, program);
  window->show();
  return *window;
}

bool WindowTest::Close(Answer answer) {
  // Only one of the two questions is asked, and an answer queued for the other would be left over
  // and fail the test.
  if (window->Output.Unsaved()) {
    prompter.saveBeforeEndAnswers.push_back(answer == Answer::Ok ? EndAnswer::Discard
                                                                 : EndAnswer::Cancel);
  } else {
    prompter.endAnswers.push_back(answer);
  }
  return window->close();
}

QWidget* WindowTest::Widget(const char* name) const {
  return window->findChild<QWidget*>(QString::fromLatin1(name));
}

void WindowTest::AddInputs(const std::vector<std::filesystem::path>& files, int position) {
  prompter.pictureAnswers.push_back(files);
  // The position is asked only when frames exist already, so an answer for an empty store would be
  // left over.
  if (window->FrameControl.TotalFrames() > 0) prompter.insertPositionAnswers.push_back(position);
  Child<QToolButton>(*window, "abbInPic")->click();
}

void WindowTest::AddTwoCoordinatePictures() {
  AddInputs({WriteCoordinateBmp(programFolder_.Path(), "a.bmp", 600, 400),
             WriteCoordinateBmp(programFolder_.Path(), "b.bmp", 600, 400)});
  ShowAtOneHundred();
  Child<QToolButton>(*window, "abbInFrameTop")->click();
  ShowAtOneHundred();
}

void WindowTest::ShowAtOneHundred() {
  auto& scale = *Child<QComboBox>(*window, "cbScale");
  // A missing entry gives index -1 and an empty text, which the assertion below catches.
  scale.setCurrentIndex(scale.findText(QStringLiteral("100")));
  ASSERT_EQ(scale.currentText(), QStringLiteral("100"));
  // Called directly, as setCurrentIndex does not emit the signal for a user's choice.
  Child<InputPage>(*window, "TabSheet1")->cbScaleOnChange(&scale);
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace dw
