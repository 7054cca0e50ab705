#pragma once

#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "FakePrompts.h"
#include "app/CMainFrame.h"
#include "app/CNimloStudioApp.h"
#include "model/CNimloStudioDoc.h"

// The set-up shared by the tests that drive the started program: its
// settings and files in a temporary folder of their own, its dialogs
// answered by FakePrompts, its main window shown.
class AppTestCase : public QObject {
 protected:
  // Starts the program on the arguments; true when it runs and its window
  // is shown.
  bool StartApp(const QStringList& arguments = {}) {
    if (!m_dir) m_dir = std::make_unique<QTemporaryDir>();
    // Autosaves, of this program and those it may be offered, stay in the folder.
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir->filePath("state")));
    auto prompts = std::make_unique<FakePrompts>();
    m_prompts = prompts.get();
    m_prompts->recoveryAnswer = m_recoveryAnswer;
    m_app = std::make_unique<CNimloStudioApp>(
        CNimloStudioApp::Options{std::move(prompts), m_dir->filePath("settings.ini")});
    return m_app->InitInstance(arguments) && QTest::qWaitForWindowExposed(&Frame());
  }
  // The program goes before its folder.
  void StopApp() {
    m_prompts = nullptr;
    m_app.reset();
    m_dir.reset();
  }

  // Where the started program keeps its autosaves: under the state folder
  // in its temporary folder.
  QString AutosaveFolder() const { return m_dir->filePath("state/NimloDraw/autosave"); }

  CMainFrame& Frame() { return *m_app->GetMainWnd(); }
  CNimloStudioDoc& Doc() { return m_app->GetDocument(); }

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<CNimloStudioApp> m_app;
  FakePrompts* m_prompts = nullptr;
  // What the started program's recovery question is answered.
  RecoveryAnswer m_recoveryAnswer = RecoveryAnswer::Later;
};
