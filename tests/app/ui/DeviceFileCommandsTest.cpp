/*
 * Drives the window's load and save buttons for device files and checks the result in the output's
 * device and colour lists, in the questions and errors the prompter has recorded, and in the bytes
 * on disk. Dialogs are answered from queues in the prompter, so a test pushes its answers before
 * the click that asks for them. The click runs the command to its end, and the checks can follow
 * directly. Frame numbers on the track bar start at 1, list indexes at 0.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSlider>
#include <QToolButton>
#include <set>
#include <string>
#include <vector>

#include "core/ui/NumberField.h"
#include "edit/ui/EffectsPage.h"
#include "edit/ui/FrameStrip.h"
#include "shell/FileHint.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/UnprivilegedUser.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

// GoogleTest builds a new fixture for each test, so window, prompter queues and folder start
// afresh and no test sees another's files. A test that repeats its steps in a loop has no such
// help and must clear the list and the recorded questions itself.
class DeviceFiles : public WindowTest {
 protected:
  void SetUp() override {
    PlaceShippedCatalog();
    Open();
  }
  void TearDown() override { EXPECT_TRUE(Close(Answer::Ok)); }

  std::filesystem::path File(const char* name) const { return files_ / name; }

  // Answers the open dialog only. When the list already holds frames the command also asks where
  // the new ones go, so such a test pushes to insertPositionAnswers first.
  void Load(const std::filesystem::path& file) {
    prompter.openFileAnswers.push_back(file);
    Child<QToolButton>(*window, "abbFLoad")->click();
  }
  // Answers the save dialog only; a name that has to be cut brings a second question, answered
  // from confirmAnswers.
  void Save(const std::filesystem::path& file) {
    prompter.saveFileAnswers.push_back(file);
    Child<QToolButton>(*window, "abbFSave")->click();
  }
  // The current frame's number, one more than its list index: 3 stands for item 2.
  int Shown() const { return Child<QSlider>(*window, "tbOutPre")->value(); }
  // Counts the device list alone. The colour list has to keep the same length, which the tests
  // check on their own where it matters.
  int Frames() const { return window->Output.Device().BitmapListCount(); }

  test::TempDir files_;
};

TEST_F(DeviceFiles, LoadingIntoAnEmptyListAsksNothingAndShowsTheLastFrame) {
  // The numbers choose the pictures: a frame written as n must come back equal to DeviceFrame(n).
  WriteDeviceFile(File("three.qma"), {0, 1, 2});
  Load(File("three.qma"));
  EXPECT_TRUE(prompter.insertQuestions.empty());
  EXPECT_TRUE(prompter.statusErrors.empty());
  ASSERT_EQ(Frames(), 3);
  EXPECT_EQ(window->Output.Colour().BitmapListCount(), 3);
  EXPECT_EQ(Shown(), 3);
  EXPECT_EQ(Child<NumberField>(*window, "OutPreFrm")->text(), QStringLiteral("3"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Dots(window->Output.Device().BitmapListItem(i)), Dots(DeviceFrame(i))) << i;
    EXPECT_EQ(window->Output.Colour().BitmapListItem(i).Bits(), 24);
  }
  // A completed load makes the file's folder the one that the next device file dialog starts in.
  EXPECT_EQ(window->DirImg, files_.Path());
  // The open dialog: both kinds, then each, from the catalog's file texts.
  ASSERT_EQ(prompter.openFileQuestions.size(), 1U);
  const FileDialogRequest& asked = prompter.openFileQuestions[0].request;
  const auto& texts = window->Texts.FileTexts;
  EXPECT_EQ(asked.Filter, texts[0] + "(*.qml,*.qma)|*.qml;*.qma|" + texts[1] + "(*.qml)|*.qml|" +
                              texts[2] + "(*.qma)|*.qma");
  EXPECT_EQ(asked.DefaultExtension, "qml");
  EXPECT_TRUE(Child<QToolButton>(*window, "abbFSave")->isEnabled());
}

// The list holds 90 frames, so 88 leave room for two. The question must name the 2 that will be
// taken, not the 3 in the file, and the last place, index 89, gets the file's second picture.
TEST_F(DeviceFiles, AThreeFrameFileLoadedInto88FramesTakesTwo) {
  AddOutputFrames(*window, 88);
  WriteDeviceFile(File("three.qma"), {0, 1, 2});
  prompter.insertPositionAnswers.push_back(2);
  Load(File("three.qma"));
  ASSERT_EQ(prompter.insertQuestions.size(), 1U);
  EXPECT_EQ(prompter.insertQuestions[0].count, 2);
  EXPECT_EQ(prompter.insertQuestions[0].messageTexts, window->Texts.MessageTexts);
  EXPECT_EQ(Frames(), 90);
  EXPECT_EQ(window->Output.Colour().BitmapListCount(), 90);
  EXPECT_EQ(Dots(window->Output.Device().BitmapListItem(89)), Dots(DeviceFrame(1)));
  // The list is full: no further load.
  EXPECT_FALSE(Child<QToolButton>(*window, "abbFLoad")->isEnabled());
}

// With frame 5 of 10 current, its index is 4. "After" (2) puts the two loaded frames at 5 and 6,
// "before" (1) at 4 and 5. The last loaded frame becomes current, so the track bar shows its index
// plus one: 7 or 6.
TEST_F(DeviceFiles, LoadedFramesGoBeforeOrAfterTheCurrentFrame) {
  struct Case {
    int answer;
    int firstIndex;  // of the loaded frames
    int shown;
  };
  // 0 is the dialog closed without OK: it inserts like "before".
  for (const Case c : {Case{2, 5, 7}, Case{1, 4, 6}, Case{0, 4, 6}}) {
    SCOPED_TRACE(c.answer);
    Child<QToolButton>(*window, "abbOutPreClr")->click();
    AddOutputFrames(*window, 10);
    // Set again for each case, because the load of the case before has moved the current frame.
    Child<QSlider>(*window, "tbOutPre")->setValue(5);
    const std::vector<Raster> before = Pictures(window->Output.Colour());
    WriteDeviceFile(File("two.qma"), {1, 2});
    prompter.insertPositionAnswers.push_back(c.answer);
    Load(File("two.qma"));
    ASSERT_EQ(Frames(), 12);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Dots(window->Output.Device().BitmapListItem(c.firstIndex)), Dots(DeviceFrame(1)));
    EXPECT_EQ(Dots(window->Output.Device().BitmapListItem(c.firstIndex + 1)), Dots(DeviceFrame(2)));
    // The frames around them are the old ones (effect 0 keeps colour frames).
    EXPECT_EQ(window->Output.Colour().BitmapListItem(c.firstIndex - 1), before[c.firstIndex - 1]);
    // The old frame that stood at firstIndex has moved up by the two loaded ones.
    EXPECT_EQ(window->Output.Colour().BitmapListItem(c.firstIndex + 2), before[c.firstIndex]);
  }
}

// The code packs two bits for each colour, red highest: 0x27 is 10 01 11, so red 2, green 1, blue
// 3. Raising green to 3 gives 10 11 11, which is 0x2F.
TEST_F(DeviceFiles, TheColourTrackBarsFollowTheFilesCode) {
  // Red 2, green 1, blue 3.
  WriteDeviceFile(File("one.qml"), {0}, 0x27);
  Load(File("one.qml"));
  EXPECT_EQ(window->Output.ColorCode(), 0x27);
  EXPECT_EQ(Child<QSlider>(*window, "tbRed")->value(), 2);
  EXPECT_EQ(Child<QSlider>(*window, "tbGreen")->value(), 1);
  EXPECT_EQ(Child<QSlider>(*window, "tbBlue")->value(), 3);
  // Moving a track bar now stores its own code.
  Child<QSlider>(*window, "tbGreen")->setValue(3);
  EXPECT_EQ(window->Output.ColorCode(), 0x2F);
}

TEST_F(DeviceFiles, SavingProposesTheKindForTheFrameCount) {
  AddOutputFrames(*window, 1);
  window->DirImg = files_.Path();
  // A cancelled dialog is still recorded, so the request can be examined without writing a file.
  prompter.saveFileAnswers.push_back(std::nullopt);
  Child<QToolButton>(*window, "abbFSave")->click();
  // The second frame turns the picture into an animation, and the proposed kind changes from qml
  // to qma.
  AddOutputFrames(*window, 1, 1);
  prompter.saveFileAnswers.push_back(std::nullopt);
  Child<QToolButton>(*window, "abbFSave")->click();
  ASSERT_EQ(prompter.saveFileQuestions.size(), 2U);
  const auto& texts = window->Texts.FileTexts;
  const FileDialogRequest& one = prompter.saveFileQuestions[0].request;
  EXPECT_EQ(one.DefaultExtension, "qml");
  EXPECT_EQ(one.Filter, texts[1] + "(*.qml)|*.qml");
  EXPECT_EQ(one.Folder, files_.Path());
  const FileDialogRequest& two = prompter.saveFileQuestions[1].request;
  EXPECT_EQ(two.DefaultExtension, "qma");
  EXPECT_EQ(two.Filter, texts[2] + "(*.qma)|*.qma");
}

TEST_F(DeviceFiles, LoadingAndSavingUnchangedKeepsEveryByte) {
  for (const char* name : {"one.qml", "four.qma"}) {
    SCOPED_TRACE(name);
    // Without this the second file would join the first one's frames, and the copy would hold five
    // frames instead of four.
    Child<QToolButton>(*window, "abbOutPreClr")->click();
    const std::filesystem::path original = File(name);
    if (std::string(name) == "one.qml") {
      WriteDeviceFile(original, {2});
    } else {
      WriteDeviceFile(original, {0, 1, 2, 3});
    }
    Load(original);
    // Saved under another name, so that the comparison has the untouched original to go by.
    const std::filesystem::path copy = File((std::string("copy-") + name).c_str());
    Save(copy);
    EXPECT_TRUE(prompter.statusErrors.empty());
    EXPECT_EQ(ReadBytes(copy), ReadBytes(original));
  }
}

// Choosing an effect only selects it; the load command applies it before its dialog opens.
// Cancelling therefore leaves the effect in place, as a single undo step that covers all three
// frames.
TEST_F(DeviceFiles, ACancelledLoadStillAppliesTheEffectOnce) {
  AddOutputFrames(*window, 3);
  const std::vector<Raster> before = Pictures(window->Output.Colour());
  Child<QComboBox>(*window, "cbEffect")->setCurrentIndex(4);  // inversion
  prompter.openFileAnswers.push_back(std::nullopt);
  Child<QToolButton>(*window, "abbFLoad")->click();
  EXPECT_EQ(window->Output.History().Count(), 1);
  ASSERT_EQ(Frames(), 3);
  const Raster& inverted = window->Output.Colour().BitmapListItem(0);
  EXPECT_EQ(inverted.At(10, 10).r, 255 - before[0].At(10, 10).r);
  Child<QToolButton>(*window, "abbUndo")->click();
  EXPECT_EQ(Pictures(window->Output.Colour()), before);
  EXPECT_EQ(window->Output.History().Count(), 0);
}

TEST_F(DeviceFiles, EveryFailedLoadShowsItsStatusAndTakesNoFrame) {
  WriteDeviceFile(File("good.qma"), {0, 1, 2});
  const std::string good = ReadBytes(File("good.qma"));
  // Leaves out the animation's four leading bytes, so the data starts with the first record's
  // "qm".
  const std::string record = good.substr(4);
  struct Case {
    const char* name;
    std::string bytes;  // empty: the file is not written
    int status;
  };
  std::string badCheck = good;
  // Flips one bit of the last byte: the length and all the rest stay valid, and only the check can
  // fail.
  badCheck[good.size() - 1] = static_cast<char>(badCheck[good.size() - 1] ^ 1);
  std::string badMagic = good;
  badMagic[5] = 'x';  // the first record's "qm"
  std::string badDepth = good;
  badDepth[4 + 7] = 4;  // levels - 1 = 4: no depth of 1, 2, 4 or 8 bits
  // Status 7 stands for a file that gives no frame at all, be it absent or just the four leading
  // bytes. Those need the explicit length 4, since a plain C string would end at the first zero
  // byte.
  const Case cases[] = {
      {"missing.qma", "", 7},        {"empty.qma", std::string("qa\0\0", 4), 7},
      {"picture.txt", record, 1},    {"truncated.qma", good.substr(0, good.size() - 10), 4},
      {"badmagic.qma", badMagic, 4}, {"badcheck.qma", badCheck, 3},
      {"baddepth.qma", badDepth, 6},
  };
  AddOutputFrames(*window, 4);
  Child<QSlider>(*window, "tbOutPre")->setValue(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.bytes.empty()) WriteBytes(File(c.name), c.bytes);
    // Both lists are copied before the load, so a frame that was added and not taken back, or
    // changed on the way, shows up in either one.
    const std::vector<Raster> colour = Pictures(window->Output.Colour());
    const std::vector<Raster> device = Pictures(window->Output.Device());
    // Errors pile up in the prompter; cleared here, each case can expect exactly one.
    prompter.statusErrors.clear();
    // Only a file that is about to be read asks where its frames go.
    if (c.status != 7) prompter.insertPositionAnswers.push_back(2);
    Load(File(c.name));
    ASSERT_EQ(prompter.statusErrors.size(), 1U);
    EXPECT_EQ(prompter.statusErrors[0].status, c.status);
    EXPECT_EQ(prompter.statusErrors[0].window, window.get());
    EXPECT_EQ(Pictures(window->Output.Colour()), colour);
    EXPECT_EQ(Pictures(window->Output.Device()), device);
    EXPECT_EQ(Shown(), 2);
  }
}

// A disk that fills up part-way through the save.
TEST_F(DeviceFiles, ASaveOntoAFullDiskShowsStatus5AndKeepsThePreviousFile) {
  AddOutputFrames(*window, 3);
  WriteDeviceFile(File("old.qma"), {1});
  const std::string old = ReadBytes(File("old.qma"));
  {
    // The limit holds for this block only, so the checks below run without it.
    const test::FileSizeLimit full(1000);
    Save(File("old.qma"));
  }
  ASSERT_EQ(prompter.statusErrors.size(), 1U);
  EXPECT_EQ(prompter.statusErrors[0].status, 5);
  EXPECT_EQ(ReadBytes(File("old.qma")), old);
  // The old file must be alone in the folder: a partly written file left beside it would appear in
  // this set.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(files_.Path())) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::set<std::string>{"old.qma"});
}

TEST_F(DeviceFiles, AFailedSaveShowsStatus1AndKeepsThePreviousFile) {
  AddOutputFrames(*window, 2);
  WriteDeviceFile(File("old.qma"), {3});
  const std::string old = ReadBytes(File("old.qma"));

  Save(File("missing-folder") / "new.qma");
  ASSERT_EQ(prompter.statusErrors.size(), 1U);
  EXPECT_EQ(prompter.statusErrors[0].status, 1);
  EXPECT_FALSE(std::filesystem::exists(File("missing-folder")));

  {
    // Root may write to a file whatever its permission bits say, so the read-only file refuses the
    // save only while the test runs as an ordinary user.
    const test::UnprivilegedUser user(files_.Path());
    std::filesystem::permissions(File("old.qma"), std::filesystem::perms::owner_read);
    Save(File("old.qma"));
  }
  ASSERT_EQ(prompter.statusErrors.size(), 2U);
  // The first save's error is still in the list, so this one is the second entry.
  EXPECT_EQ(prompter.statusErrors[1].status, 1);
  EXPECT_EQ(ReadBytes(File("old.qma")), old);
}

// The device files take 122 bytes before the extension; the 122nd of this
// name lies inside its last character, so the file written is the one of
// 121 bytes.
TEST_F(DeviceFiles, ANameTheDeviceFilesCutIsSavedOnlyUnderTheNameTheUserAgreedTo) {
  const std::string base(121, 'a');
  // The two escaped bytes are one UTF-8 character, bytes 122 and 123 of the name. A cut after 122
  // would split it, so the whole character goes.
  const std::filesystem::path typed = File((base + "\xC3\xA9.qma").c_str());
  const std::filesystem::path written = File((base + ".qma").c_str());
  struct Case {
    Answer answer;
    bool replaced;
  };
  for (const Case c : {Case{Answer::Cancel, false}, Case{Answer::Ok, true}}) {
    SCOPED_TRACE(c.replaced);
    Child<QToolButton>(*window, "abbOutPreClr")->click();
    AddOutputFrames(*window, 2);
    // A file already stands under the shortened name, with a picture unlike the frames in the
    // list, so its bytes tell whether the save replaced it.
    WriteDeviceFile(written, {3});
    const std::string old = ReadBytes(written);
    prompter.confirmAnswers.push_back(c.answer);
    prompter.confirmQuestions.clear();
    Save(typed);
    ASSERT_EQ(prompter.confirmQuestions.size(), 1U);
    EXPECT_EQ(prompter.confirmQuestions[0].question,
              FileHint(window->Texts.CutNameQuestion, written.string()));
    EXPECT_TRUE(prompter.statusErrors.empty());
    EXPECT_FALSE(std::filesystem::exists(typed));
    // Cancel must leave the old bytes and Ok must change them; one comparison serves both cases.
    EXPECT_EQ(ReadBytes(written) != old, c.replaced);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(files_.Path())) {
      names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::set<std::string>{written.filename().string()});
  }
  // A name the device files take whole is saved without a question.
  Save(File("short.qma"));
  // Still the one question of the last pass: the short name has added none.
  EXPECT_EQ(prompter.confirmQuestions.size(), 1U);
  EXPECT_TRUE(std::filesystem::exists(File("short.qma")));
}

}  // namespace
}  // namespace dw
