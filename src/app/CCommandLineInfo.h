#pragma once

#include <QString>
#include <QStringList>

// The command line in the framework's standard form. Only exact switch words
// after "/" or "-" are switches, in any case; every other argument is a file
// name (absolute paths begin with "/" here).
class CCommandLineInfo {
 public:
  enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing };

  // Arguments without the program name.
  static CCommandLineInfo Parse(const QStringList& arguments);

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
};
