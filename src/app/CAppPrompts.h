#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/RecoveryOffer.h"
#include "app/SaveModified.h"
#include "canvas/picture/OnionSkinSettings.h"

class QPrinter;
class QWidget;

// The questions and messages the application puts to the user. Behind an
// interface so that the file commands can be driven without dialogs.
class CAppPrompts {
 public:
  virtual ~CAppPrompts() = default;

  // "Save the changes to <title>?" with Yes, No and Cancel.
  virtual SaveAnswer AskToSave(const QString& documentTitle) = 0;
  // A file to open, starting in `folder`, or empty when the user cancels.
  virtual QString ChooseFileToOpen(const QString& folder) = 0;
  // An SVG file to import, starting in `folder`, or empty when cancelled.
  virtual QString ChooseFileToImport(const QString& folder) = 0;
  // A file to save to, starting from the path `proposed`, or empty when
  // cancelled.
  virtual QString ChooseFileToSave(const QString& proposed) = 0;
  virtual void ShowError(const QString& message) = 0;
  virtual void ShowAbout() = 0;
  // Hands a local file to the desktop's program for its type; false when
  // none took it.
  virtual bool OpenWithDesktop(const QString& path) = 0;
  // Lets the user choose and set up the printer; false when cancelled.
  virtual bool ChoosePrinter(QPrinter& printer) = 0;
  // The onion skin's settings starting from `current`, or nullopt when cancelled.
  virtual std::optional<OnionSkinSettings> AskOnionSkinSettings(const OnionSkinSettings& current) = 0;
  // What to do with the autosaves that programs which ended without saving
  // left behind, newest first.
  virtual RecoveryAnswer OfferRecovery(const std::vector<RecoveryOffer>& offers) = 0;
};

// The real dialogs, owned by the main window when there is one.
class CDialogPrompts : public CAppPrompts {
 public:
  void SetParent(QWidget* parent) { m_parent = parent; }

  SaveAnswer AskToSave(const QString& documentTitle) override;
  QString ChooseFileToOpen(const QString& folder) override;
  QString ChooseFileToImport(const QString& folder) override;
  QString ChooseFileToSave(const QString& proposed) override;
  void ShowError(const QString& message) override;
  void ShowAbout() override;
  bool OpenWithDesktop(const QString& path) override;
  bool ChoosePrinter(QPrinter& printer) override;
  std::optional<OnionSkinSettings> AskOnionSkinSettings(const OnionSkinSettings& current) override;
  RecoveryAnswer OfferRecovery(const std::vector<RecoveryOffer>& offers) override;

 private:
  QWidget* m_parent = nullptr;
};
