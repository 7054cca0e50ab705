/*
 * Starts programs in a chosen locale and checks that what they show is in one language. The test
 * executable plays two parts, and main() picks between them: called with kWindowSwitch it builds
 * the real main window and prints its texts, otherwise it runs the tests, which start the same
 * executable again as a child. A child is needed because the language is settled at start, from
 * the environment and the settings file. The child's lines travel through Run() into a
 * WindowTexts, where they are compared with fixed texts and with the English catalogue. The
 * drawing program itself is then run for its command-line messages.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cstring>
#include <memory>

#include "FakePrompts.h"
#include "app/CExportDialog.h"
#include "app/CMainFrame.h"
#include "app/CNimloStudioApp.h"
#include "app/CSettingsHome.h"
#include "app/CStringTable.h"
#include "app/CUiLanguage.h"

namespace {

// Run with this switch, the test program is the started program instead: it
// starts in the language of its environment as the program does, and lists
// what its window shows, one "kind<tab>text" line each.
constexpr char kWindowSwitch[] = "--list-window-texts";
const QString kTab = QStringLiteral("\t");

// Empty texts are left out. Line feeds and tabs inside a text are written as \n and \t in two
// characters each, so that one text stays on one line and the first tab always ends the kind;
// startsInLanguage() turns them back before it looks a text up in the catalogue.
void Emit(QTextStream& out, const char* kind, const QString& text) {
  if (text.isEmpty()) return;
  QString oneLine = text;
  oneLine.replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\t'), QStringLiteral("\\t"));
  out << kind << kTab << oneLine << '\n';
}

int ListWindowTexts(char* programName) {
  // An argument list of its own keeps the switch from QApplication, which holds on to argc and
  // argv by reference; both must therefore outlive qtApp.
  int argc = 1;
  char* argv[] = {programName, nullptr};
  QApplication qtApp(argc, argv);
  CSettingsHome::NameApplication();
  // The language has to be in place before the window is built, so that texts fetched during the
  // building are already in it.
  CUiLanguage::InstallForUser(qtApp);
  QTemporaryDir dir;
  // The application's own settings go to a throwaway file. The language choice under test lies
  // elsewhere, in the configuration folder that the parent names in XDG_CONFIG_HOME.
  CNimloStudioApp app(
      CNimloStudioApp::Options{std::make_unique<FakePrompts>(), dir.filePath(QStringLiteral("settings.ini"))});
  // Any exit code but 0 makes the parent fail before it reads the list.
  if (!app.InitInstance({})) return 1;
  CMainFrame& frame = *app.GetMainWnd();
  QTextStream out(stdout);
  Emit(out, "title", frame.windowTitle());
  for (QAction* menu : frame.menuBar()->actions()) Emit(out, "menu", menu->text());
  for (QLabel* label : frame.statusBar()->findChildren<QLabel*>()) Emit(out, "status", label->text());
  for (QAction* action : frame.findChildren<QAction*>()) {
    Emit(out, "action", action->text());
    Emit(out, "action", action->iconText());
    Emit(out, "action", action->toolTip());
    Emit(out, "action", action->statusTip());
  }
  for (QLabel* label : frame.findChildren<QLabel*>()) Emit(out, "label", label->text());
  for (QAbstractButton* button : frame.findChildren<QAbstractButton*>()) Emit(out, "button", button->text());
  for (QGroupBox* box : frame.findChildren<QGroupBox*>()) Emit(out, "group", box->title());
  for (QDockWidget* dock : frame.findChildren<QDockWidget*>()) Emit(out, "pane", dock->windowTitle());
  for (QLineEdit* field : frame.findChildren<QLineEdit*>()) Emit(out, "field", field->text());
  for (const CLayer& layer : app.GetDocument().GetAnimation().GetLayers()) {
    Emit(out, "layer", QString::fromStdString(layer.GetName()));
  }
  QSettings exportSettings(dir.filePath(QStringLiteral("export.ini")), QSettings::IniFormat);
  // The dialog is built for its title and never shown, so nothing waits for a user.
  CExportDialog dialog({}, true, CStringTable::Load(IDS_UNTITLED), exportSettings);
  Emit(out, "dialog", dialog.windowTitle());
  // A dialog of the toolkit's own, whose texts come from its catalogue.
  QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Cancel);
  Emit(out, "toolkit", box.button(QMessageBox::Cancel)->text());
  out.flush();
  return app.ExitInstance();
}

struct WindowTexts {
  QMultiHash<QString, QString> byKind;
  QStringList Of(const QString& kind) const {
    QStringList texts = byKind.values(kind);
    // QMultiHash::values() gives the latest insertion first, so the list is reversed to restore
    // the order in which the child printed: File, Edit, Tools come back as Tools, Edit, File and
    // are turned round again. The menu comparison and the first layer depend on it.
    std::reverse(texts.begin(), texts.end());
    return texts;
  }
};

bool HasJapanese(const QString& text) {
  // The ranges cover Japanese punctuation and kana, the common ideographs, and the full-width and
  // half-width forms. One such character is enough: "ファイル(&F)" matches, "Layer 5" does not.
  static const QRegularExpression japanese(
      QStringLiteral("[\\x{3000}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
  return japanese.match(text).hasMatch();
}

QProcessEnvironment LocaleEnvironment(const QString& lang, const QString& configFolder) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // These variables take precedence over LANG, so one inherited from the tester's session would
  // override the locale under test.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("LANG"), lang);
  // Points the child at the test's own folder, so that a language chosen in the tester's real
  // settings has no say.
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return environment;
}

struct Output {
  // Kept when a program could not be started, so that a comparison with 0 fails instead of passing
  // by default.
  int exitCode = -1;
  QString out;
  QString err;
};

Output Run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  // Waits without a time limit; QProcess gathers both output channels meanwhile, and they are read
  // once the program has ended.
  if (!process.waitForFinished(-1)) return {};
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

// The program started in a locale, and with the language chosen in its
// settings: its window and its help in one language, the expected one.
class TestUiLanguage : public QObject {
  Q_OBJECT

 private slots:
  void startsInLanguage_data();
  void startsInLanguage();
};

void TestUiLanguage::startsInLanguage_data() {
  // An empty "chosen" means that no settings file is written and the locale alone decides, whereas
  // "system" is a stored choice that must lead to the same result.
  QTest::addColumn<QString>("lang");
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<bool>("english");
  QTest::newRow("japanese") << "ja_JP.UTF-8" << QString() << false;
  QTest::newRow("american english") << "en_US.UTF-8" << QString() << true;
  QTest::newRow("C") << "C.UTF-8" << QString() << true;
  QTest::newRow("french") << "fr_FR.UTF-8" << QString() << true;
  QTest::newRow("english chosen on japanese") << "ja_JP.UTF-8"
                                              << "en" << true;
  QTest::newRow("japanese chosen on french") << "fr_FR.UTF-8"
                                             << "ja" << false;
  QTest::newRow("system chosen on japanese") << "ja_JP.UTF-8"
                                             << "system" << false;
}

void TestUiLanguage::startsInLanguage() {
  QFETCH(QString, lang);
  QFETCH(QString, chosen);
  QFETCH(bool, english);
  QTemporaryDir config;
  if (!chosen.isEmpty()) {
    // The block ends before the child starts, and the destructor of the settings object writes the
    // file that the child will read.
    QSettings settings(CSettingsHome::FilePath(config.path()), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Settings/Language"), chosen);
  }
  const QProcessEnvironment environment = LocaleEnvironment(lang, config.path());

  const Output listing =
      Run(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kWindowSwitch)}, environment);
  QCOMPARE(listing.exitCode, 0);
  WindowTexts texts;
  for (const QString& line : listing.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    // Everything after the first tab is the text.
    texts.byKind.insert(line.section(kTab, 0, 0), line.section(kTab, 1));
  }
  // The whole list is compared, in order, so a menu that is added, renamed or moved needs a change
  // here too.
  const QStringList menus =
      english ? QStringList{"&File", "&Edit", "&Tools", "&Control", "&View", "&Help"}
              : QStringList{"ファイル(&F)", "編集(&E)", "ツール(&T)", "制御(&C)", "表示(&V)", "ヘルプ(&H)"};
  QCOMPARE(texts.Of(QStringLiteral("menu")), menus);
  QVERIFY(texts.Of(QStringLiteral("status")).contains(english ? "Ready" : "レディ"));
  QCOMPARE(texts.Of(QStringLiteral("dialog")), QStringList{english ? "Export" : "エクスポート"});
  QCOMPARE(texts.Of(QStringLiteral("layer")).first(), english ? "Layer 5" : "レイヤー5");
  // The toolkit's Japanese catalogue may be missing; its English never is.
  if (english) QCOMPARE(texts.Of(QStringLiteral("toolkit")), QStringList{"Cancel"});

  // No mixed window: in English no Japanese text but each language's own
  // name in the language menu; in Japanese no text that English would
  // show instead.
  QTranslator catalogue;
  QVERIFY(catalogue.load(QStringLiteral(":/translations/nimlo_en.qm")));
  QSet<QString> englishOnly;
  for (const StringId id : CStringTable::Ids()) {
    const CStringTable::Source source = *CStringTable::SourceOf(id);
    const QString translated = catalogue.translate(CStringTable::Context(), source.text, source.disambiguation);
    // Texts that are the same in both languages are left out, since a Japanese window may rightly
    // show them.
    if (translated != QString::fromUtf8(source.text)) englishOnly.insert(translated);
  }
  for (auto it = texts.byKind.cbegin(); it != texts.byKind.cend(); ++it) {
    const QString& text = it.value();
    const QByteArray where = (it.key() + kTab + text).toUtf8();
    if (english) {
      // The language menu names Japanese in Japanese, for a user to find it.
      if (text.startsWith(QStringLiteral("日本語"))) continue;
      QVERIFY2(!HasJapanese(text), where.constData());
    } else {
      // The catalogue holds real line feeds and tabs, so what Emit() escaped is turned back first,
      // on a copy. The match is on whole texts: an English word inside a Japanese text does not
      // count.
      QVERIFY2(!englishOnly.contains(QString(text)
                                         .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
                                         .replace(QStringLiteral("\\t"), QStringLiteral("\t"))),
               where.constData());
    }
  }

  // The command line's answers: help, and the messages of the switches
  // that work without a window.
  const QString program = QStringLiteral(NIMLO_DRAW_PROGRAM);
  const Output help = Run(program, {QStringLiteral("--help")}, environment);
  QCOMPARE(help.exitCode, 0);
  QVERIFY2(help.out.startsWith(english ? "Usage: nimlo-draw" : "使い方: nimlo-draw"), qPrintable(help.out));
  // Works both ways: English help must have no Japanese character, Japanese help at least one.
  QCOMPARE(HasJapanese(help.out), !english);
  const QString missing = config.filePath(QStringLiteral("missing.nmlf"));
  // The input file does not exist, so the export has to fail and report it on the error channel.
  const Output exported = Run(program, {QStringLiteral("--export"), config.filePath("out.png"), missing}, environment);
  QCOMPARE(exported.exitCode, CNimloStudioApp::kExitFailed);
  QVERIFY2(!exported.err.isEmpty() && HasJapanese(exported.err) == !english, qPrintable(exported.err));
  const Output printed = Run(program, {QStringLiteral("/p"), missing}, environment);
  QCOMPARE(printed.exitCode, CNimloStudioApp::kExitFailed);
  QVERIFY2(!printed.err.isEmpty() && HasJapanese(printed.err) == !english, qPrintable(printed.err));
  // With xcb as the platform and no display named, no window can open. The program is expected to
  // end with its own exit code and a message in the right language.
  QProcessEnvironment noDisplay = environment;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) noDisplay.remove(QString::fromLatin1(name));
  noDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  const Output started = Run(program, {}, noDisplay);
  QCOMPARE(started.exitCode, CNimloStudioApp::kExitFailed);
  QVERIFY2(!started.err.isEmpty() && HasJapanese(started.err) == !english, qPrintable(started.err));
}

int main(int argc, char* argv[]) {
  // Decided before any QApplication exists, because a process can have one at a time and
  // ListWindowTexts() makes its own. Other arguments go on to QTest.
  if (argc == 2 && std::strcmp(argv[1], kWindowSwitch) == 0) return ListWindowTexts(argv[0]);
  QApplication app(argc, argv);
  TestUiLanguage test;
  return QTest::qExec(&test, argc, argv);
}

#include "TestUiLanguage.moc"
