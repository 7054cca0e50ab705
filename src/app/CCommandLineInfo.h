#pragma once

#include <QString>
#include <QStringList>

// The command line in the framework's standard form. Only exact switch words
// after "/" or "-" are switches, in any case; every other argument is a file
// name (absolute paths begin with "/" here). Besides them, "--help" or "-h"
// and "--version" or "-v", exactly as written, ask for the usage or the
// version instead of a window and win over every other switch; after "--"
// every argument is a file name.
class CCommandLineInfo {
 public:
  enum ShellCommand {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileDDE,
    AppRegister,
    AppUnregister,
    FileNothing,
    AppHelp,
    AppVersion,
  };

  // Arguments without the program name.
  static CCommandLineInfo Parse(const QStringList& arguments);

  // What "--help" prints: the switches, the file arguments and the exit codes.
  static QString Usage();

  // True for the commands that only print and need no window.
  bool OnlyPrints() const { return m_nShellCommand == AppHelp || m_nShellCommand == AppVersion; }

  ShellCommand m_nShellCommand = FileNew;
  QString m_strFileName;
  QString m_strPrinterName;
  QString m_strDriverName;
  QString m_strPortName;
  bool m_bRunEmbedded = false;
  bool m_bRunAutomated = false;

 private:
  // True when the argument is a switch, which it then applies.
  bool ParseParamFlag(const QString& argument);
  void ParseParamNotFlag(const QString& argument);
  void ParseLast();
  void SetCommand(ShellCommand command);
};
