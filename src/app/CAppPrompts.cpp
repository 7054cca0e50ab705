#include "app/CAppPrompts.h"

#include <QFileDialog>
#include <QMessageBox>

#include "app/CAboutDlg.h"
#include "app/CStringTable.h"

namespace {

QString Caption() { return CStringTable::Load(AFX_IDS_APP_TITLE); }

QString Filter() { return CStringTable::TemplateField(kTemplateFilterName); }

}  // namespace

SaveAnswer CDialogPrompts::AskToSave(const QString& documentTitle) {
  const auto answer = QMessageBox::question(m_parent, Caption(), CStringTable::Load(IDS_ASK_TO_SAVE).arg(documentTitle),
                                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (answer == QMessageBox::Yes) return SaveAnswer::Yes;
  if (answer == QMessageBox::No) return SaveAnswer::No;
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
