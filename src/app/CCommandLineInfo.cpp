/*
 * Turns the argument list into one command, two run flags and up to four names in a single
 * left-to-right pass. Each argument is tried against the switch table first, and what matches no
 * entry falls through to the names, so an unknown switch becomes a file name. The command found so
 * far decides whether later names are kept, which makes the order of the arguments matter.
 * ParseLast then settles the command, which it can do only once all arguments are in.
 */
#include "app/CCommandLineInfo.h"

#include <array>
#include <string_view>

#include "app/CStringTable.h"

namespace {

enum class SwitchForm {
  Word,   // a word after "/" or "-", in any case
  Exact,  // the whole argument, as written
};

struct Switch {
  std::string_view text;
  SwitchForm form;
  CCommandLineInfo::ShellCommand command;
  // When set, the switch sets this flag instead of the command.
  bool CCommandLineInfo::*flag = nullptr;
};

using C = CCommandLineInfo;
// Words are compared whole, so "pt" and "p" may stand in any order. Where a flag is given, the
// FileNothing beside it is never applied.
constexpr std::array kSwitches = std::to_array<Switch>({
    {"pt", SwitchForm::Word, C::FilePrintTo},
    {"p", SwitchForm::Word, C::FilePrint},
    {"dde", SwitchForm::Word, C::FileDDE},
    {"register", SwitchForm::Word, C::AppRegister},
    {"regserver", SwitchForm::Word, C::AppRegister},
    {"unregister", SwitchForm::Word, C::AppUnregister},
    {"unregserver", SwitchForm::Word, C::AppUnregister},
    {"embedding", SwitchForm::Word, C::FileNothing, &C::m_bRunEmbedded},
    {"automation", SwitchForm::Word, C::FileNothing, &C::m_bRunAutomated},
    {"--help", SwitchForm::Exact, C::AppHelp},
    {"-h", SwitchForm::Exact, C::AppHelp},
    {"--version", SwitchForm::Exact, C::AppVersion},
    {"-v", SwitchForm::Exact, C::AppVersion},
});

// After it, every argument is a file name.
constexpr std::string_view kEndOfSwitches = "--";

// The lines of the usage, in order.
constexpr std::array kUsageLines{
    IDS_USAGE_SYNOPSIS,
    IDS_USAGE_FILE,
    IDS_USAGE_HELP,
    IDS_USAGE_VERSION,
    IDS_USAGE_END_OF_SWITCHES,
    IDS_USAGE_PRINT,
    IDS_USAGE_PRINT_TO,
    IDS_USAGE_EXPORT,
    IDS_USAGE_REGISTER,
    IDS_USAGE_UNREGISTER,
    IDS_USAGE_OTHER_SWITCHES,
    IDS_USAGE_EXIT_CODES,
};

bool Matches(const Switch& entry, const QString& argument) {
  const QString text = QString::fromUtf8(entry.text.data(), static_cast<qsizetype>(entry.text.size()));
  if (entry.form == SwitchForm::Exact) return argument == text;
  // A lone "/" or "-" is no switch; the check also keeps front() off an empty argument.
  if (argument.size() < 2) return false;
  if (argument.front() != QLatin1Char('/') && argument.front() != QLatin1Char('-')) return false;
  return argument.mid(1).compare(text, Qt::CaseInsensitive) == 0;
}

}  // namespace

CCommandLineInfo CCommandLineInfo::Parse(const QStringList& arguments) {
  CCommandLineInfo info;
  bool switchesEnded = false;
  for (const QString& argument : arguments) {
    // Just the first "--" is consumed; a second one is taken as a name.
    if (!switchesEnded && argument == QLatin1String(kEndOfSwitches.data(), kEndOfSwitches.size())) {
      switchesEnded = true;
    } else if (switchesEnded || !info.ParseParamFlag(argument)) {
      info.ParseParamNotFlag(argument);
    }
  }
  info.ParseLast();
  return info;
}

QString CCommandLineInfo::Usage() {
  QString usage;
  for (const StringId line : kUsageLines) usage += CStringTable::Load(line) + QLatin1Char('\n');
  return usage;
}

bool CCommandLineInfo::ParseParamFlag(const QString& argument) {
  for (const Switch& entry : kSwitches) {
    if (!Matches(entry, argument)) continue;
    if (entry.flag != nullptr) {
      this->*entry.flag = true;
    } else {
      SetCommand(entry.command);
    }
    return true;
  }
  return false;
}

// Help and version win over every other switch; the first of them stays.
void CCommandLineInfo::SetCommand(ShellCommand command) {
  // Among the other commands the last one wins: "/p /pt" leaves FilePrintTo.
  if (!OnlyPrints()) m_nShellCommand = command;
}

// Fills the first empty slot and drops what is left over. The printer slots open only after "/pt"
// was seen: "/pt a.nmlf Laser" keeps the printer, "a.nmlf Laser /pt" loses it.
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
  // This must come before the flag test: "/embedding a.nmlf" ends as FileOpen, "/embedding" alone
  // as FileNothing.
  if (m_nShellCommand == FileNew && !m_strFileName.isEmpty()) m_nShellCommand = FileOpen;
  if ((m_bRunEmbedded || m_bRunAutomated) && m_nShellCommand == FileNew) m_nShellCommand = FileNothing;
}
