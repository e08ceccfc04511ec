/*
 * Extends Qt's file-open dialog with a column that previews the selected picture. A new selection
 * travels from Qt's currentChanged signal to the virtual DoSelectionChange, which decodes the file
 * and passes the image to SetPreviewPicture; that stores it in picture_ and schedules a repaint of
 * PaintBox. PaintBox is a plain widget, so the dialog catches its paint events in eventFilter and
 * draws them in PaintBoxPaint. SPictureDialog overrides the decoding step to try the program's own
 * decoder before Qt's loader. PictureDialog sets up such a dialog from a request, and
 * RunPictureDialog then shows it and collects the chosen paths.
 */
#include "shell/ui/Sextdlgs.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QPainter>
#include <QSplitter>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "core/engine/TLead.h"
#include "core/ui/RasterImage.h"
#include "input/DefaultFrameSource.h"
#include "input/FirstFrame.h"
#include "input/InputStatus.h"
#include "shell/PreviewPlacement.h"
#include "shell/ui/FileDialogs.h"

namespace dw {
namespace {

constexpr int kAreaWidth = 140;
constexpr int kAreaHeight = 184;
constexpr int kAreaBorder = 6;
constexpr int kLabelHeight = 23;
constexpr QSize kStartSize(820, 440);
constexpr int kPlacesWidth = 130;

// Every picture format Qt's loader reads, until the caller sets its own.
QString PlatformPictureFilter() {
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats()) {
    // The patterns are joined by spaces, as in "*.bmp *.png". Qt takes a filter without
    // parentheses as the patterns themselves.
    patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
  }
  return patterns.join(u' ');
}

// Only regular files are read: opening a pipe or a device would block the
// dialog.
bool IsReadableFile(const QString& file) { return QFileInfo(file).isFile(); }

// The platform loader's picture, or a null image. The size is checked before
// the pixels are read, as for every picture the program takes in.
QImage LoadWithPlatform(const QString& file) {
  QImageReader reader(file);
  const QSize size = reader.size();
  // A file whose size the reader cannot tell beforehand still goes on to read(), which gives a
  // null image when it fails.
  if (size.isValid() && !Raster::SizeAllowed(size.width(), size.height())) return {};
  return reader.read();
}

// The first frame of `file` as the add command decodes it; an empty picture
// when that fails.
Raster PreviewFrame(const std::filesystem::path& file) {
  DefaultFrameSource decoder;
  TLead work;
  // This runs inside a slot of Qt's selection signal, and an exception must not travel through
  // Qt's signal dispatch. A failed status and a caught exception both end in the empty picture
  // below.
  try {
    if (DecodeFirstFrame(decoder, work, file) == kInputOk) return work.Bitmap();
  } catch (const std::exception&) {
    // A picture that throws is one that cannot be previewed.
  }
  return {};
}

}  // namespace

TOpenPictDlg::TOpenPictDlg(QWidget* parent) : QFileDialog(parent) {
  // Set before anything else, because the grid, the tree view and the splitter used further down
  // belong to Qt's own dialog and not to a native one.
  setOption(QFileDialog::DontUseNativeDialog);
  setNameFilter(PlatformPictureFilter());

  PicturePanel = new QFrame(this);
  PicturePanel->setObjectName(QStringLiteral("PicturePanel"));
  PicturePanel->setFrameShape(QFrame::NoFrame);
  PicturePanel->setFixedWidth(kAreaWidth);
  PicturePanel->setMinimumHeight(kAreaHeight);
  auto* area = new QVBoxLayout(PicturePanel);
  area->setContentsMargins(kAreaBorder, kAreaBorder, kAreaBorder, kAreaBorder);
  area->setSpacing(0);

  PictureLabel = new QLabel(PicturePanel);
  PictureLabel->setObjectName(QStringLiteral("PictureLabel"));
  PictureLabel->setFixedHeight(kLabelHeight);
  area->addWidget(PictureLabel);

  PaintPanel = new QFrame(PicturePanel);
  PaintPanel->setObjectName(QStringLiteral("PaintPanel"));
  PaintPanel->setFrameShape(QFrame::NoFrame);
  auto* paintArea = new QVBoxLayout(PaintPanel);
  paintArea->setContentsMargins(0, 0, 0, 0);
  area->addWidget(PaintPanel, 1);

  PaintBox = new QWidget(PaintPanel);
  PaintBox->setObjectName(QStringLiteral("PaintBox"));
  PaintBox->setFixedSize(kPreviewSide, kPreviewSide);
  // Qt offers the events of PaintBox to this dialog first; without the filter the square would
  // stay blank.
  PaintBox->installEventFilter(this);
  paintArea->addWidget(PaintBox, 0, Qt::AlignTop);

  IsShowChk = new QCheckBox(QStringLiteral("Preview(&V)"), PicturePanel);
  IsShowChk->setObjectName(QStringLiteral("IsShowChk"));
  connect(IsShowChk, &QCheckBox::toggled, this, &TOpenPictDlg::IsShowClick);
  area->addWidget(IsShowChk);

  // Qt's own dialog lays its controls out on a grid; the preview takes a
  // column of its own on the right.
  auto* grid = qobject_cast<QGridLayout*>(layout());
  // Columns count from 0, so columnCount() names a new one after the last. Spanning rowCount()
  // rows keeps the panel beside all the existing controls.
  grid->addWidget(PicturePanel, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);

  // The signal comes after construction, so the virtual call reaches the override of a derived
  // dialog.
  connect(this, &QFileDialog::currentChanged, this,
          [this](const QString& file) { DoSelectionChange(file); });
  // Room for the places list and the name, size and type columns beside
  // the preview.
  resize(sizeHint().expandedTo(kStartSize));
  // The two object names are internal to Qt's dialog. If a lookup finds nothing, the dialog merely
  // keeps Qt's own column or splitter widths.
  if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView& columns = *details->header();
    columns.setStretchLastSection(false);
    columns.setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < columns.count(); ++column) {
      columns.setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
  }
  if (auto* places = findChild<QSplitter*>(QStringLiteral("splitter"))) {
    // Qt fits these sizes to the real width of the splitter, so they act as shares, 130 to 820,
    // and not as exact widths.
    places->setSizes({kPlacesWidth, kStartSize.width()});
  }
}

// The check box is read while painting, so a repaint is enough. Turning the preview on again shows
// picture_ as it was last loaded, without reading the file anew.
void TOpenPictDlg::IsShowClick() { PaintBox->update(); }

void TOpenPictDlg::DoSelectionChange(const QString& file) {
  // A folder or a missing file gives a null image, which also clears the preview of the file
  // selected before.
  SetPreviewPicture(IsReadableFile(file) ? LoadWithPlatform(file) : QImage());
}

void TOpenPictDlg::SetPreviewPicture(QImage picture) {
  picture_ = std::move(picture);
  PaintBox->update();
}

void TOpenPictDlg::showEvent(QShowEvent* event) {
  picture_ = QImage();
  QFileDialog::showEvent(event);
}

void TOpenPictDlg::done(int result) {
  QFileDialog::done(result);
  QToolTip::hideText();
}

bool TOpenPictDlg::eventFilter(QObject* watched, QEvent* event) {
  // Qt allows painting on a widget only during its paint event, and the filter runs within it.
  // Returning true keeps the event from PaintBox's own handler.
  if (watched == PaintBox && event->type() == QEvent::Paint) {
    PaintBoxPaint();
    return true;
  }
  return QFileDialog::eventFilter(watched, event);
}

void TOpenPictDlg::PaintBoxPaint() {
  QPainter painter(PaintBox);
  const QRect square(0, 0, kPreviewSide, kPreviewSide);
  painter.fillRect(square, QColor(128, 128, 128));
  painter.setPen(Qt::black);
  // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so the
  // rectangle is made one smaller to keep its right and bottom edges inside the square.
  painter.drawRect(square.adjusted(0, 0, -1, -1));
  const std::optional<PixelRect> placed =
      IsShowChk->isChecked() ? PreviewPlacement(picture_.width(), picture_.height()) : std::nullopt;
  if (placed) {
    painter.drawImage(QRect(placed->left, placed->top, placed->width, placed->height), picture_);
  } else {
    painter.drawLine(0, 0, kPreviewSide, kPreviewSide);
    painter.drawLine(kPreviewSide, 0, 0, kPreviewSide);
  }
}

SPictureDialog::SPictureDialog(QWidget* parent) : TOpenPictDlg(parent) {
  IsShowChk->setChecked(true);
}

void SPictureDialog::DoSelectionChange(const QString& file) {
  // With the preview off the program's decoder is not run, but the base class still loads the file
  // with Qt's loader. The same fallback serves a file that the decoder cannot read.
  if (IsReadableFile(file) && IsShowChk->isChecked()) {
    const Raster frame = PreviewFrame(ToPath(file));
    if (!frame.Empty()) {
      SetPreviewPicture(ToQImage(frame));
      return;
    }
  }
  TOpenPictDlg::DoSelectionChange(file);
}

std::unique_ptr<SPictureDialog> PictureDialog(QWidget* window,
                                              const PictureDialogRequest& request) {
  // The dialog is also a Qt child of `window`, which deletes its children, so the returned pointer
  // must be released before `window` is destroyed.
  auto dialog = std::make_unique<SPictureDialog>(window);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  dialog->setSizeGripEnabled(false);
  dialog->setWindowTitle(QString::fromStdString(request.Title));
  dialog->IsShowChk->setText(QString::fromStdString(request.CheckCaption));
  SetNameFilters(*dialog, request.Filter);
  dialog->setDirectory(ToQString(request.Folder));
  return dialog;
}

std::optional<std::vector<std::filesystem::path>> RunPictureDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::vector<std::filesystem::path> files;
  for (const QString& file : dialog.selectedFiles()) files.push_back(ToPath(file));
  // An accepted dialog without files counts as cancelled, so a caller that gets a list can rely on
  // at least one entry.
  if (files.empty()) return std::nullopt;
  return files;
}

}  // namespace dw
