#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/Picmunit1.h"
#include "core/InsertPosition.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/ScriptedPrompter.h"

namespace dw {

// The real main window of a program in a temporary folder, asking a scripted
// prompter. The user's configuration folder is a temporary one too, so no
// test touches the real one.
class WindowTest : public testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  std::filesystem::path Program() const { return programFolder_ / "dotwright"; }
  std::filesystem::path SettingsFile() const { return programFolder_ / "dotwright.INI"; }
  std::filesystem::path CatalogFile() const { return programFolder_ / "dotwright.MSG"; }
  std::filesystem::path ConfigFolder() const { return config_.Path() / "dotwright"; }

  // Puts a copy of the shipped catalog beside the program.
  void PlaceShippedCatalog() const;
  // A catalog beside the program, from UTF-8 text.
  void WriteCatalog(std::string_view text) const;

  // Builds the window for `program` and shows it, which runs its creation
  // handler.
  TForm1& Open(const std::filesystem::path& program);
  TForm1& Open() { return Open(Program()); }
  // Closes the window, answering the exit question with `answer`; true when
  // it closed. With unsaved frames the question asked is whether to save
  // them: Ok answers not to, Cancel to stay.
  bool Close(Answer answer);

  QWidget* Widget(const char* name) const;

  // Adds the files through the add button; `position` answers the position
  // dialog when the store holds frames already.
  void AddInputs(const std::vector<std::filesystem::path>& files, int position = kInsertAfter);
  // Two pictures of 600 x 400 that tell their pixels apart (WriteCoordinateBmp)
  // as input frames 1 and 2, each shown at 100 %, the first one shown.
  void AddTwoCoordinatePictures();
  // The user chooses 100 % in the zoom list for the source shown: a picture
  // larger than the view comes in fitted.
  void ShowAtOneHundred();

  test::TempDir programFolder_;
  test::TempDir config_;
  ScriptedPrompter prompter;
  std::unique_ptr<TForm1> window;

 private:
  std::string savedConfigHome_;
  bool hadConfigHome_ = false;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace dw
