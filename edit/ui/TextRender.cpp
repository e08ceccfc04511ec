/*
 * Measures and draws lines of text with Qt and returns plain extents and a one-bit ink map.
 * Measure and Draw build their font through the same MakeFont and use canvases of the same
 * resolution, so measured sizes agree with what is drawn. Both depend on the Session that the
 * constructor creates, which makes sure a Qt application exists before any font is touched.
 */
#include "edit/ui/TextRender.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <array>
#include <memory>

namespace dw {
namespace {

constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;
// 96 dots per inch.
constexpr int kDotsPerMeter = 3780;

QFont MakeFont(const TextFont& text) {
  QFont font(QString::fromStdString(text.family));
  // A pixel size does not depend on the screen's resolution as a point size would. Qt rejects
  // sizes of zero or less, hence the lower bound of 1.
  font.setPixelSize(std::max(1, PixelSizeOfPoints(text.points)));
  font.setBold(text.bold);
  font.setItalic(text.italic);
  font.setUnderline(text.underline);
  font.setStrikeOut(text.strikeOut);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  // Without kerning no pair adjustment enters the advances, so a line's last character can be
  // measured on its own.
  font.setKerning(false);
  return font;
}

QImage Canvas(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  // A new QImage holds undefined pixels, and Draw takes every bright one for ink.
  image.fill(Qt::black);
  return image;
}

// The last character of a line: a surrogate pair counts as one.
QString LastCharacter(const QString& line) {
  if (line.isEmpty()) return {};
  // A character outside the basic plane takes two UTF-16 units. For "A" followed by one, the size
  // is 3 and the last 2 units are returned; a single unit would be half a character.
  if (line.size() >= 2 && line.back().isLowSurrogate() && line[line.size() - 2].isHighSurrogate()) {
    return line.right(2);
  }
  return line.right(1);
}

}  // namespace

// Qt's font system needs an application; the window has one, the command
// line gets its own on the offscreen platform. Qt's messages (such as the
// offscreen platform's complaint about a missing runtime folder) are not the
// command line's: its standard error holds only its own lines.
struct FontGlyphs::Session {
  Session() {
    // An application that already exists is used as it is: application stays null, and the
    // destructor then has nothing to undo.
    if (QCoreApplication::instance() != nullptr) return;
    // Installed before the application is built, so that messages from its start-up are dropped
    // too.
    previousHandler = qInstallMessageHandler(DropMessage);
    application = std::make_unique<QGuiApplication>(argc, argv.data());
  }
  ~Session() {
    if (!application) return;
    // The application goes first, while its closing messages are still dropped; then the earlier
    // handler returns.
    application.reset();
    qInstallMessageHandler(previousHandler);
  }
  // A copy's argv would point into the strings of the object it was copied from.
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  static void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

  // Declaration order matters here: argv points into these strings and application refers to argc
  // and argv. Members are destroyed in reverse, so what is referred to outlives its user.
  std::string name = "dotwright";
  std::string platformFlag = "-platform";
  std::string platform = "offscreen";
  // The application keeps references to both.
  std::array<char*, 4> argv{name.data(), platformFlag.data(), platform.data(), nullptr};
  // The closing null pointer in argv is not counted.
  int argc = 3;
  QtMessageHandler previousHandler = nullptr;
  std::unique_ptr<QGuiApplication> application;
};

FontGlyphs::FontGlyphs() : session_(std::make_unique<Session>()) {}

// Defined here, where Session is complete, as unique_ptr needs for deleting it.
FontGlyphs::~FontGlyphs() = default;

std::vector<LineExtent> FontGlyphs::Measure(const std::vector<std::string>& lines,
                                            const TextFont& font) {
  // Nothing is drawn on this pixel; it gives the metrics the same resolution that Draw uses.
  QImage canvas = Canvas(1, 1);
  const QFontMetrics metrics(MakeFont(font), &canvas);
  std::vector<LineExtent> extents;
  extents.reserve(lines.size());
  for (const std::string& text : lines) {
    const QString line = QString::fromStdString(text);
    // The height is the font's, so an empty line has width 0 but still takes a full row.
    extents.push_back({metrics.horizontalAdvance(line), metrics.height(),
                       metrics.horizontalAdvance(LastCharacter(line))});
  }
  return extents;
}

TextInk FontGlyphs::Draw(const std::vector<std::string>& lines, const TextFont& font, int width,
                         int height, int rowHeight) {
  TextInk ink(width, height);
  if (ink.Width() == 0) return ink;
  QImage canvas = Canvas(width, height);
  {
    // The enclosing block ends the painter before the canvas is read below.
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(MakeFont(font));
    painter.setPen(Qt::white);
    const int ascent = painter.fontMetrics().ascent();
    for (std::size_t k = 0; k < lines.size(); ++k) {
      // Computed in 64 bits so that many rows cannot overflow. Line k = 2 with a row height of 20
      // starts at 40; drawText wants the baseline, so an ascent of 15 puts it at 55. Rows starting
      // at or below the bottom edge are left out, which also keeps the cast to int in range.
      const auto top = static_cast<qint64>(k) * rowHeight;
      if (top >= height) break;
      painter.drawText(QPoint(0, static_cast<int>(top) + ascent), QString::fromStdString(lines[k]));
    }
  }
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      // White on black makes the three channels equal, so green alone decides; half brightness or
      // more counts as ink.
      if (qGreen(row[x]) >= 0x80) ink.Set(x, y);
    }
  }
  return ink;
}

std::vector<std::string> FontGlyphs::Families() const {
  std::vector<std::string> families;
  for (const QString& family : QFontDatabase::families()) families.push_back(family.toStdString());
  return families;
}

int PixelSizeOfPoints(int points) {
  // Adding half the divisor makes the integer division round: 10 points give 996 / 72 = 13, and 11
  // points give 1092 / 72 = 15.
  return (points * kScreenDpi + kPointsPerInch / 2) / kPointsPerInch;
}

}  // namespace dw
