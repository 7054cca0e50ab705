#pragma once

#include <QPrinter>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "app/CAppPrompts.h"

// Scripted answers in place of the dialogs, recording what was asked.
class FakePrompts : public CAppPrompts {
 public:
  SaveAnswer AskToSave(const QString& documentTitle) override {
    asked.append(documentTitle);
    if (answers.empty()) return SaveAnswer::Cancel;
    const SaveAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  QString ChooseFileToOpen(const QString& folder) override {
    openFolders.append(folder);
    return openPath;
  }
  QString ChooseFileToImport(const QString& folder) override {
    importFolders.append(folder);
    return importPath;
  }
  QString ChooseFileToSave(const QString& proposed) override {
    proposedNames.append(proposed);
    return acceptProposal ? proposed : savePath;
  }
  void ShowError(const QString& message) override { errors.append(message); }
  void ShowAbout() override { ++aboutShown; }
  bool OpenWithDesktop(const QString& path) override {
    openedWithDesktop.append(path);
    return desktopOpens;
  }
  // Prints into `printPdf` when it is set; cancels otherwise.
  bool ChoosePrinter(QPrinter& printer) override {
    ++printerChosen;
    if (printPdf.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printPdf);
    return true;
  }
  // Answers with `onionSkin`, or cancels while it is empty.
  std::optional<OnionSkinSettings> AskOnionSkinSettings(const OnionSkinSettings& current) override {
    onionSkinAsked.push_back(current);
    return onionSkin;
  }
  RecoveryAnswer OfferRecovery(const std::vector<RecoveryOffer>& offers) override {
    recoveryOffers.push_back(offers);
    return recoveryAnswer;
  }

  std::deque<SaveAnswer> answers;
  QString openPath;
  QString savePath;
  // Save As answers with the proposed path itself, as Enter in the dialog does.
  bool acceptProposal = false;
  QStringList asked;
  QStringList proposedNames;
  QStringList openFolders;
  QStringList errors;
  int aboutShown = 0;
  QString printPdf;
  int printerChosen = 0;
  QString importPath;
  QStringList importFolders;
  std::optional<OnionSkinSettings> onionSkin;
  std::vector<OnionSkinSettings> onionSkinAsked;
  QStringList openedWithDesktop;
  bool desktopOpens = true;
  // Leaving the autosaves for later is what closing the question does.
  RecoveryAnswer recoveryAnswer = RecoveryAnswer::Later;
  std::vector<std::vector<RecoveryOffer>> recoveryOffers;
};
