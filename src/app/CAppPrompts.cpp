#include "app/CAppPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include "app/CAboutDlg.h"
#include "app/CStringTable.h"

namespace {

QString Caption() { return CStringTable::Load(AFX_IDS_APP_TITLE); }

QString Filter() { return CStringTable::TemplateField(kTemplateFilterName); }

}  // namespace

SaveAnswer CDialogPrompts::AskToSave(const QString& documentTitle) {
  QMessageBox box(QMessageBox::Question, Caption(), CStringTable::Load(IDS_ASK_TO_SAVE).arg(documentTitle),
                  QMessageBox::NoButton, m_parent);
  QPushButton* yes = box.addButton(CStringTable::Load(IDS_BUTTON_YES), QMessageBox::YesRole);
  QPushButton* no = box.addButton(CStringTable::Load(IDS_BUTTON_NO), QMessageBox::NoRole);
  QPushButton* cancel = box.addButton(CStringTable::Load(IDS_BUTTON_CANCEL), QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == yes) return SaveAnswer::Yes;
  if (box.clickedButton() == no) return SaveAnswer::No;
  return SaveAnswer::Cancel;
}

QString CDialogPrompts::ChooseFileToOpen() {
  return QFileDialog::getOpenFileName(m_parent, CStringTable::Load(IDS_OPEN_TITLE), QString(), Filter());
}

QString CDialogPrompts::ChooseFileToSave(const QString& proposed) {
  return QFileDialog::getSaveFileName(m_parent, CStringTable::Load(IDS_SAVE_AS_TITLE), proposed, Filter());
}

void CDialogPrompts::ShowError(const QString& message) {
  QMessageBox::warning(m_parent, Caption(), message);
}

void CDialogPrompts::ShowAbout() {
  CAboutDlg dialog(m_parent);
  dialog.exec();
}

bool CDialogPrompts::ChoosePrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, m_parent);
  // The drawing is one page: there are no pages to choose from.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  return dialog.exec() == QDialog::Accepted;
}
