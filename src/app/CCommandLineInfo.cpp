#include "app/CCommandLineInfo.h"

CCommandLineInfo CCommandLineInfo::Parse(const QStringList& arguments) {
  CCommandLineInfo info;
  for (const QString& argument : arguments) {
    if (!info.ParseParamFlag(argument)) info.ParseParamNotFlag(argument);
  }
  info.ParseLast();
  return info;
}

bool CCommandLineInfo::ParseParamFlag(const QString& argument) {
  if (argument.size() < 2) return false;
  if (argument.front() != QLatin1Char('/') && argument.front() != QLatin1Char('-')) return false;
  const QString word = argument.mid(1).toLower();
  if (word == QLatin1String("pt")) {
    m_nShellCommand = FilePrintTo;
  } else if (word == QLatin1String("p")) {
    m_nShellCommand = FilePrint;
  } else if (word == QLatin1String("dde")) {
    m_nShellCommand = FileDDE;
  } else if (word == QLatin1String("register") || word == QLatin1String("regserver")) {
    m_nShellCommand = AppRegister;
  } else if (word == QLatin1String("unregister") || word == QLatin1String("unregserver")) {
    m_nShellCommand = AppUnregister;
  } else if (word == QLatin1String("embedding")) {
    m_bRunEmbedded = true;
  } else if (word == QLatin1String("automation")) {
    m_bRunAutomated = true;
  } else {
    return false;
  }
  return true;
}

void CCommandLineInfo::ParseParamNotFlag(const QString& argument) {
  if (m_strFileName.isEmpty()) {
    m_strFileName = argument;
  } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.isEmpty()) {
    m_strPrinterName = argument;
  } else if (m_nShellCommand == FilePrintTo && m_strDriverName.isEmpty()) {
    m_strDriverName = argument;
  } else if (m_nShellCommand == FilePrintTo && m_strPortName.isEmpty()) {
    m_strPortName = argument;
  }
}

void CCommandLineInfo::ParseLast() {
  if (m_nShellCommand == FileNew && !m_strFileName.isEmpty()) m_nShellCommand = FileOpen;
  if ((m_bRunEmbedded || m_bRunAutomated) && m_nShellCommand == FileNew) m_nShellCommand = FileNothing;
}
