/*
 * Shows help pages in a dialog built around a QTextBrowser, whose own page history is the only
 * navigation state. A clicked link goes from the browser to FollowLink, which either loads it as
 * the next page or emits it for the owner to handle. Loading a page makes the browser signal back,
 * and those signals set the title and enable or disable the two history buttons.
 */
#include "shell/ui/HelpViewer.h"

#include <QBoxLayout>
#include <QStyle>

#include "shell/ui/FileDialogs.h"

namespace dw {
namespace {

// Starts disabled because there is no history yet; the browser's backwardAvailable and
// forwardAvailable signals switch the button afterwards.
QToolButton* HistoryButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(parent->style()->standardIcon(icon));
  button->setAutoRaise(true);
  button->setEnabled(false);
  return button;
}

}  // namespace

HelpViewer::HelpViewer(QWidget* parent, const std::filesystem::path& file) : QDialog(parent) {
  setObjectName(QStringLiteral("HelpViewer"));
  setSizeGripEnabled(true);
  resize(800, 600);

  Back = HistoryButton(this, "HelpBack", QStyle::SP_ArrowBack);
  Forward = HistoryButton(this, "HelpForward", QStyle::SP_ArrowForward);
  Browser = new QTextBrowser(this);
  Browser->setObjectName(QStringLiteral("HelpBrowser"));
  // Links are sorted here: the browser itself would try to show a web page.
  Browser->setOpenLinks(false);

  auto* bar = new QHBoxLayout;
  bar->addWidget(Back);
  bar->addWidget(Forward);
  bar->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(Browser);

  connect(Browser, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
  connect(Browser, &QTextBrowser::backwardAvailable, Back, &QWidget::setEnabled);
  connect(Browser, &QTextBrowser::forwardAvailable, Forward, &QWidget::setEnabled);
  connect(Back, &QToolButton::clicked, Browser, &QTextBrowser::backward);
  connect(Forward, &QToolButton::clicked, Browser, &QTextBrowser::forward);
  connect(Browser, &QTextBrowser::sourceChanged, this,
          [this] { setWindowTitle(Browser->documentTitle()); });
  // The first page is loaded after the connections are made, so that its sourceChanged already
  // sets the window title.
  Browser->setSource(QUrl::fromLocalFile(ToQString(file)));
}

void HelpViewer::FollowLink(const QUrl& link) {
  // A relative link is resolved against the page on show: "b.html#top" on ".../help/a.html"
  // becomes ".../help/b.html#top", still a local file.
  const QUrl target = Browser->source().resolved(link);
  if (target.isLocalFile()) {
    Browser->setSource(target);
  } else {
    emit webLinkActivated(target);
  }
}

}  // namespace dw
