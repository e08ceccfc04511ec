#pragma once

#include <QDialog>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <filesystem>

namespace dw {

// The help viewer: a page of the shipped help with its pictures, titled with
// the page's own title. A link to a local file (another page, or a place on
// this one) is followed here, and Back and Forward retrace them; every other
// link is handed on through webLinkActivated, for the user's browser.
class HelpViewer : public QDialog {
  Q_OBJECT

 public:
  HelpViewer(QWidget* parent, const std::filesystem::path& file);

  QTextBrowser* Browser;
  QToolButton* Back;
  QToolButton* Forward;

 signals:
  void webLinkActivated(const QUrl& address);

 private:
  void FollowLink(const QUrl& link);
};

}  // namespace dw
