#pragma once

#include <array>
#include <string_view>

namespace dw {

// The catalog keys that name controls of the main window, in the order in
// which the window applies them. Each key is the control's own name, except
// in the button table, which pairs a key with the button it captions.

// [Caption]: the caption of each control. Between DecColorPnl and Label17 the
// window shows the text-colour list cbFColor and hides the swatch list
// cbFontColor, so that text colours are chosen by their catalog names.
inline constexpr std::array<std::string_view, 53> kMainWindowCaptionKeys{
    "TabSheet1", "TabSheet2", "TabSheet3",  "TabSheet4",  "Label2",        "Label3",  "Label4",
    "Label5",    "ckLink",    "ckFix",      "ckSmooth",      "Panel6",     "Panel29",       "Panel30", "Panel28",
    "Label1",    "Label10",   "Panel21",    "Label13",    "Label14",       "Label15", "Panel33",
    "Label8",    "Label9",    "Panel19",    "Panel18",    "Panel14",       "Panel16", "Panel17",
    "Label19",   "cboxBold",  "cboxItalic", "cboxUnderL", "cboxStrikeOut", "Label16", "DecColorPnl",
    "Label17",   "Label18",   "Label12",    "Panel15",    "Label11",       "Panel32", "Panel35",
    "TabSheet5", "Panel40",   "Panel41",    "ckDotFilled", "Label40",      "Panel42", "Panel43",
    "Label41",   "ckDotOnion", "ckDotOnionNext"};

// [Hint]: the hint of each control. cbFColor also goes to the swatch list
// cbFontColor; abbDelPic is a template, read again whenever the shown input
// frame changes.
inline constexpr std::array<std::string_view, 75> kMainWindowHintKeys{
    "abbInPic",        "abbDelPic",     "abbInClr",       "abbFLoad",       "abbFSave",
    "abbHelp",         "abbHPAccess",   "abbEnd",         "abbInFrameStop", "abbInFramePlay",
    "abbInFramePause", "abbInFrameTop", "abbInFrameBack", "abbInFrameNext", "abbInFrameEnd",
    "cbCutK",          "abbAreaResize", "cbScale",        "MkFrm",          "abbCutS",
    "abbCutE",         "abbExecute",    "abbOutPreStop",  "abbOutPrePlay",  "abbOutPrePause",
    "abbOutPreRep",    "abbOutPreBack", "abbOutPreNext",  "abbOutPreDel",   "abbOutPreClr",
    "cbEffect",        "cbDither",      "cbDecColor",     "abbUndo",        "abbDesideEfA",
    "Memo1",           "cbFEffect",     "cbFColor",       "cbFontB",        "abbUndo2",
    "abbInsFont",      "abbInsFontA",   "abbGetPImage",   "abbSelPanel",    "abbPStop",
    "abbPPlay",        "abbPPause",     "abbPRep",        "abbPaletteOk",   "abbPaletteUndo",
    "abbDotPen",       "abbDotLine",    "abbDotRect",     "abbDotFill",     "abbDotPick",
    "abbDotSelect",    "abbDotFlipH",   "abbDotFlipV",    "abbDotInvert",   "abbDotCopy",
    "abbDotPaste",     "abbDotErase",   "abbDotBack",     "abbDotNext",     "abbUndo3",
    "abbOutPreDup",    "abbOutPreInsBlank", "abbOutPreEarlier", "abbOutPreLater",
    "abbDotLevel0",    "abbDotLevel1",  "abbDotLevel2",   "abbDotLevel3",   "ckDotOnion",
    "ckDotOnionNext"};

struct ButtonCaptionKey {
  std::string_view key;
  std::string_view button;
};

// [Buttons]: the captions of the text buttons.
inline constexpr std::array<ButtonCaptionKey, 16> kButtonCaptionKeys{{
    {"Delete", "abbOutPreDel"},
    {"Clear", "abbOutPreClr"},
    {"Restore", "abbAreaResize"},
    {"Start", "abbCutS"},
    {"End", "abbCutE"},
    {"Execute", "abbExecute"},
    {"Undo", "abbUndo"},
    {"Undo2", "abbUndo2"},
    {"Submit", "abbDesideEfA"},
    {"OneFrame", "abbInsFont"},
    {"AllFrame", "abbInsFontA"},
    {"Internet", "abbGetPImage"},
    {"Reference", "abbSelPanel"},
    {"Undo3", "abbPaletteUndo"},
    {"Submit2", "abbPaletteOk"},
    {"Undo4", "abbUndo3"},
}};

}  // namespace dw
