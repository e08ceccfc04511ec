#pragma once

#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "shell/ui/Prompter.h"

namespace dw {

// An open dialog with a preview of the selected picture on its right: a
// 128-pixel square that shows the picture fitted into 120 × 120 pixels, and
// a check box that turns the preview on and off. The preview reads files
// with Qt's picture loader. Qt's own dialog is used on every desktop, as
// only it takes the preview area into its layout.
class TOpenPictDlg : public QFileDialog {
  Q_OBJECT

 public:
  explicit TOpenPictDlg(QWidget* parent);

  // The picture in the preview; null when there is nothing to show.
  const QImage& PreviewPicture() const { return picture_; }

  QFrame* PicturePanel;
  QLabel* PictureLabel;
  QFrame* PaintPanel;
  QWidget* PaintBox;
  QCheckBox* IsShowChk;

  // Closing also hides any tooltip the dialog left on the screen.
  void done(int result) override;

 public slots:
  void IsShowClick();

 protected:
  // Reads the preview of the newly selected `file`.
  virtual void DoSelectionChange(const QString& file);
  void SetPreviewPicture(QImage picture);

  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintBoxPaint();

  QImage picture_;
};

// The program's picture dialog: the preview reads files with the program's
// own decoders and FFmpeg's loader, so it shows every input the program
// takes, a video by its first frame. The preview starts on.
class SPictureDialog : public TOpenPictDlg {
  Q_OBJECT

 public:
  explicit SPictureDialog(QWidget* parent);

 protected:
  void DoSelectionChange(const QString& file) override;
};

// The picture dialog for `request`, built but not yet shown: it starts in the
// request's folder and takes one or more existing files.
std::unique_ptr<SPictureDialog> PictureDialog(QWidget* window, const PictureDialogRequest& request);

// Shows the dialog modally; the chosen files, or nothing when cancelled.
std::optional<std::vector<std::filesystem::path>> RunPictureDialog(QFileDialog& dialog);

}  // namespace dw
