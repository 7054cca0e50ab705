/*
 * Asks in one modal dialog what to do with the recovery offers and returns the answer; restoring
 * or discarding is left to the caller. Ask builds the dialog on the stack, fills a list that
 * cannot be selected from with a text and, where there is one, a thumbnail per offer, and blocks
 * in exec() until the dialog closes. The click handler leaves the choice in a local variable,
 * which Ask then returns.
 */
#include "app/CRecoveryDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/CStringTable.h"

namespace {

// Room around a thumbnail in the list, in pixels.
constexpr int kThumbnailMargin = 8;
// Beyond a thumbnail and its text: the margins, the frame and a scroll bar.
constexpr int kListSideRoom = 64;
// Thumbnails shown before the list scrolls.
constexpr int kVisibleOffers = 3;

// A null thumbnail adds a second line to the text, so Ask measures the width line by line.
QString EntryText(const RecoveryOffer& offer) {
  const QString time = offer.written.toLocalTime().toString(CStringTable::Load(IDS_RECOVERY_TIME_FORMAT));
  QString text = CStringTable::Load(IDS_RECOVERY_ENTRY).arg(offer.title, time);
  if (offer.thumbnail.isNull()) text += QLatin1Char('\n') + CStringTable::Load(IDS_RECOVERY_UNREADABLE);
  return text;
}

}  // namespace

RecoveryAnswer CRecoveryDialog::Ask(QWidget* parent, const std::vector<RecoveryOffer>& offers) {
  QDialog dialog(parent);
  dialog.setWindowTitle(CStringTable::Load(IDS_RECOVERY_TITLE));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(CStringTable::Load(IDS_RECOVERY_MESSAGE).arg(offers.size()), &dialog));

  auto* list = new QListWidget(&dialog);
  list->setIconSize(RecoveryOffer::kThumbnailBox);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  // The list only shows: Enter belongs to the default button, 復元.
  list->setFocusPolicy(Qt::NoFocus);
  // Three rows, each the thumbnail's height plus 8 pixels; further offers are reached by
  // scrolling.
  list->setMinimumHeight(kVisibleOffers * (RecoveryOffer::kThumbnailBox.height() + kThumbnailMargin));
  int widestLine = 0;
  for (const RecoveryOffer& offer : offers) {
    const QString text = EntryText(offer);
    auto* item = new QListWidgetItem(text, list);
    if (!offer.thumbnail.isNull()) item->setIcon(QIcon(QPixmap::fromImage(offer.thumbnail)));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      widestLine = std::max(widestLine, list->fontMetrics().horizontalAdvance(line));
    }
  }
  // Names and times shown whole, beside their thumbnails.
  list->setMinimumWidth(RecoveryOffer::kThumbnailBox.width() + widestLine + kListSideRoom);
  layout->addWidget(list);

  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* restore = buttons->addButton(CStringTable::Load(IDS_RECOVERY_RESTORE), QDialogButtonBox::AcceptRole);
  QPushButton* discard =
      buttons->addButton(CStringTable::Load(IDS_RECOVERY_DISCARD), QDialogButtonBox::DestructiveRole);
  buttons->addButton(CStringTable::Load(IDS_RECOVERY_LATER), QDialogButtonBox::RejectRole);
  restore->setDefault(true);
  layout->addWidget(buttons);

  // Later is the answer unless 復元 or 破棄 is clicked, since Esc and the close button end exec()
  // without a click.
  RecoveryAnswer answer = RecoveryAnswer::Later;
  // Connected to clicked because a button with DestructiveRole emits neither accepted nor
  // rejected. Capturing by reference works since exec() returns before the locals go out of scope.
  QObject::connect(buttons, &QDialogButtonBox::clicked, &dialog, [&](QAbstractButton* button) {
    if (button == restore) answer = RecoveryAnswer::Restore;
    if (button == discard) answer = RecoveryAnswer::Discard;
    dialog.done(answer == RecoveryAnswer::Later ? QDialog::Rejected : QDialog::Accepted);
  });
  dialog.exec();
  return answer;
}
