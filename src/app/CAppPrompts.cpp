/*
 * Puts the application's questions to the user in modal Qt dialogs and turns the outcome into
 * plain values: an enum, a path, a bool or an optional. A call that shows a dialog blocks until it
 * is closed and keeps nothing for the next one. The dialogs take m_parent as their parent; while
 * it is null they open as windows of their own.
 */
#include "app/CAppPrompts.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QUrl>

#include "app/CAboutDlg.h"
#include "app/COnionSkinDialog.h"
#include "app/CRecoveryDialog.h"
#include "app/CStringTable.h"

namespace {

QString Caption() { return CStringTable::Load(AFX_IDS_APP_TITLE); }

// Drawings first, so that the dialogs start with them; then every file.
QString Filters() {
  // Qt splits the filter list at each double semicolon and starts with the first entry.
  return CStringTable::TemplateField(kTemplateFilterName) + QStringLiteral(";;") +
         CStringTable::Load(IDS_FILTER_ALL_FILES);
}

// Drawings, then SVG files, which open as new drawings; then every file.
QString OpenFilters() {
  return CStringTable::TemplateField(kTemplateFilterName) + QStringLiteral(";;") + CStringTable::Load(IDS_FILTER_SVG) +
         QStringLiteral(";;") + CStringTable::Load(IDS_FILTER_ALL_FILES);
}

}  // namespace

SaveAnswer CDialogPrompts::AskToSave(const QString& documentTitle) {
  QMessageBox box(QMessageBox::Question, Caption(), CStringTable::Load(IDS_ASK_TO_SAVE).arg(documentTitle),
                  QMessageBox::NoButton, m_parent);
  QPushButton* yes = box.addButton(CStringTable::Load(IDS_BUTTON_YES), QMessageBox::YesRole);
  QPushButton* no = box.addButton(CStringTable::Load(IDS_BUTTON_NO), QMessageBox::NoRole);
  QPushButton* cancel = box.addButton(CStringTable::Load(IDS_BUTTON_CANCEL), QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  // Esc and the close box count as a click on this button, so they leave the document as it is.
  box.setEscapeButton(cancel);
  box.exec();
  // With buttons of its own the box's exec result does not name the one chosen, so the clicked
  // button is compared instead. Whatever is neither Yes nor No is taken as Cancel, the answer that
  // loses nothing.
  if (box.clickedButton() == yes) return SaveAnswer::Yes;
  if (box.clickedButton() == no) return SaveAnswer::No;
  return SaveAnswer::Cancel;
}

// Cancelling gives a null string, for which isEmpty is true; the other two file choosers answer
// the same way.
QString CDialogPrompts::ChooseFileToOpen(const QString& folder) {
  return QFileDialog::getOpenFileName(m_parent, CStringTable::Load(IDS_OPEN_TITLE), folder, OpenFilters());
}

QString CDialogPrompts::ChooseFileToImport(const QString& folder) {
  return QFileDialog::getOpenFileName(
      m_parent, CStringTable::Load(IDS_IMPORT_TITLE), folder,
      CStringTable::Load(IDS_FILTER_SVG) + QStringLiteral(";;") + CStringTable::Load(IDS_FILTER_ALL_FILES));
}

QString CDialogPrompts::ChooseFileToSave(const QString& proposed) {
  return QFileDialog::getSaveFileName(m_parent, CStringTable::Load(IDS_SAVE_AS_TITLE), proposed, Filters());
}

void CDialogPrompts::ShowError(const QString& message) {
  QMessageBox::warning(m_parent, Caption(), message);
}

void CDialogPrompts::ShowAbout() {
  CAboutDlg dialog(m_parent);
  dialog.exec();
}

bool CDialogPrompts::OpenWithDesktop(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// The dialog works on the caller's printer itself, so an accepted choice is already in `printer`
// on return.
bool CDialogPrompts::ChoosePrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, m_parent);
  // The drawing is one page: there are no pages to choose from.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  return dialog.exec() == QDialog::Accepted;
}

// An empty optional means cancelled, which differs from accepting the settings unchanged.
std::optional<OnionSkinSettings> CDialogPrompts::AskOnionSkinSettings(const OnionSkinSettings& current) {
  COnionSkinDialog dialog(current, m_parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Settings();
}

RecoveryAnswer CDialogPrompts::OfferRecovery(const std::vector<RecoveryOffer>& offers) {
  return CRecoveryDialog::Ask(m_parent, offers);
}
