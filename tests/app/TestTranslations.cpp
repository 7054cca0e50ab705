/*
 * Checks that the English texts fit the Japanese originals in CStringTable, and that the language
 * choice and the settings file behave as expected from one start to the next. The catalogue is
 * examined in two forms: the .ts source in the translations folder, read as XML and put through
 * lupdate, and the compiled .qm in the resources, asked for the text of each id. The remaining
 * tests are table-driven: a slot ending in _data fills the rows that the slot of the same name
 * fetches. Tests that write files do so in a temporary directory of their own, so no state passes
 * between them.
 */
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

#include "app/CSettingsHome.h"
#include "app/CStringTable.h"
#include "app/CUiLanguage.h"

namespace {

const QString kEnglishCatalogue = QStringLiteral(":/translations/nimlo_en.qm");

// The placeholders %1 to %99 a text carries, in order of number.
QStringList Placeholders(const QString& text) {
  static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
  QStringList found;
  for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) found.append(match.captured());
  // Sorting lets two languages name the values in a different order, and repeats stay in: "%2 of
  // %1, %1" gives %1, %1, %2. The sort goes by text, so %10 comes before %2, which does no harm as
  // both sides are sorted alike.
  found.sort();
  return found;
}

}  // namespace

// The English catalogue against the string table and the code it came from.
class TestTranslations : public QObject {
  Q_OBJECT

 private slots:
  void catalogueEntriesFinished();
  void everyTextTranslated();
  void lupdateLeavesCatalogueUnchanged();
  void resolveLanguage_data();
  void resolveLanguage();
  void choiceKeptInSettings_data();
  void choiceKeptInSettings();
  void settingsTakenOver_data();
  void settingsTakenOver();
};

void TestTranslations::catalogueEntriesFinished() {
  QFile file(QStringLiteral(NIMLO_TRANSLATIONS_DIR "/nimlo_en.ts"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QString source;
  int entries = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("source")) {
      // A message's source stands before its translation, so this text names the entry in the
      // failures below.
      source = xml.readElementText();
    } else if (xml.name() == QLatin1String("translation")) {
      const QString type = xml.attributes().value(QLatin1String("type")).toString();
      // Qt's tools set the type attribute on entries that are unfinished, vanished or obsolete; a
      // finished entry has none.
      QVERIFY2(type.isEmpty(), qPrintable(type + QStringLiteral(": ") + source));
      QVERIFY2(!xml.readElementText().isEmpty(), qPrintable(source));
      ++entries;
    }
  }
  // atEnd() is also true after a parse error, so without this check a broken file would leave the
  // loop early and look complete.
  QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
  // A file without entries would pass the loop without a single check.
  QVERIFY(entries > 0);
}

void TestTranslations::everyTextTranslated() {
  QTranslator english;
  QVERIFY(english.load(kEnglishCatalogue));
  for (const StringId id : CStringTable::Ids()) {
    const CStringTable::Source source = *CStringTable::SourceOf(id);
    const QString original = QString::fromUtf8(source.text);
    // Asked directly, the translator returns an empty string for a text it lacks;
    // QCoreApplication::translate would fall back to the source text and hide the gap.
    const QString translated = english.translate(CStringTable::Context(), source.text, source.disambiguation);
    const QByteArray where = QByteArray::number(id) + ": " + original.toUtf8();
    QVERIFY2(!translated.isEmpty(), where.constData());
    // The code splits command strings at the first line feed (prompt, then
    // tip) and menu texts at the tab (the keys): a translation keeps both.
    QCOMPARE(translated.count(QLatin1Char('\n')), original.count(QLatin1Char('\n')));
    QCOMPARE(translated.count(QLatin1Char('\t')), original.count(QLatin1Char('\t')));
    // section(tab, 1) is what follows the first tab, or empty if there is none. An original may
    // carry its mnemonic after the keys, and that ending is cut before comparing: "Ctrl+S(&S)"
    // counts as "Ctrl+S".
    QCOMPARE(translated.section(QLatin1Char('\t'), 1),
             original.section(QLatin1Char('\t'), 1).remove(QRegularExpression(QStringLiteral("\\(&.\\)$"))));
    QCOMPARE(Placeholders(translated), Placeholders(original));
  }
}

void TestTranslations::lupdateLeavesCatalogueUnchanged() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString original = QStringLiteral(NIMLO_TRANSLATIONS_DIR "/nimlo_en.ts");
  const QString copy = dir.filePath(QStringLiteral("nimlo_en.ts"));
  // The script is given a copy to update, so a run of the test leaves the source tree as it was.
  QVERIFY(QFile::copy(original, copy));
  QProcess lupdate;
  lupdate.start(QStringLiteral("bash"),
                {QStringLiteral(NIMLO_TRANSLATIONS_DIR "/update.sh"), QStringLiteral(NIMLO_LUPDATE), copy});
  // There is no time limit, so false here means that the process could not be started.
  QVERIFY(lupdate.waitForFinished(-1));
  QCOMPARE(lupdate.exitCode(), 0);
  QFile before(original);
  QFile after(copy);
  QVERIFY(before.open(QIODevice::ReadOnly) && after.open(QIODevice::ReadOnly));
  // A difference is a text without its entry, or an entry whose text is gone.
  QCOMPARE(QString::fromUtf8(after.readAll()), QString::fromUtf8(before.readAll()));
}

void TestTranslations::resolveLanguage_data() {
  QTest::addColumn<int>("choice");
  QTest::addColumn<QStringList>("uiLanguages");
  QTest::addColumn<int>("expected");
  using C = CUiLanguage::Choice;
  using L = CUiLanguage::Language;
  const auto row = [](const char* name, C choice, QStringList languages, L expected) {
    // The enums travel as ints and are cast back in resolveLanguage().
    QTest::newRow(name) << static_cast<int>(choice) << languages << static_cast<int>(expected);
  };
  row("japanese system", C::System, {"ja-JP", "ja"}, L::Japanese);
  row("english system", C::System, {"en-US", "en"}, L::English);
  row("french system", C::System, {"fr-FR", "fr"}, L::English);
  row("C locale", C::System, {"C"}, L::English);
  row("no languages", C::System, {}, L::English);
  // The list is in order of preference, and the first entry that is Japanese or English decides:
  // French is passed over here, while in the next row en-GB ends the search before ja-JP is
  // reached.
  row("french, then japanese", C::System, {"fr-FR", "fr", "ja"}, L::Japanese);
  row("english before japanese", C::System, {"en-GB", "ja-JP"}, L::English);
  row("underscore form", C::System, {"ja_JP"}, L::Japanese);
  row("japanese chosen on english", C::Japanese, {"en-US"}, L::Japanese);
  row("english chosen on japanese", C::English, {"ja-JP"}, L::English);
}

void TestTranslations::resolveLanguage() {
  QFETCH(int, choice);
  QFETCH(QStringList, uiLanguages);
  QFETCH(int, expected);
  QCOMPARE(static_cast<int>(CUiLanguage::Resolve(static_cast<CUiLanguage::Choice>(choice), uiLanguages)), expected);
}

void TestTranslations::choiceKeptInSettings_data() {
  QTest::addColumn<int>("choice");
  QTest::newRow("japanese") << static_cast<int>(CUiLanguage::Choice::Japanese);
  QTest::newRow("english") << static_cast<int>(CUiLanguage::Choice::English);
  QTest::newRow("system") << static_cast<int>(CUiLanguage::Choice::System);
}

void TestTranslations::choiceKeptInSettings() {
  QFETCH(int, choice);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("settings.ini"));
  {
    QSettings settings(file, QSettings::IniFormat);
    // Another choice first, so that the one written must replace it.
    CUiLanguage::WriteChoice(settings, choice == static_cast<int>(CUiLanguage::Choice::English)
                                           ? CUiLanguage::Choice::Japanese
                                           : CUiLanguage::Choice::English);
    CUiLanguage::WriteChoice(settings, static_cast<CUiLanguage::Choice>(choice));
  }
  // The object that wrote is gone by now and its destructor has put the choice into the file, so
  // this one reads what a later start would find.
  const QSettings settings(file, QSettings::IniFormat);
  QCOMPARE(static_cast<int>(CUiLanguage::ReadChoice(settings)), choice);
}

void TestTranslations::settingsTakenOver_data() {
  QTest::addColumn<QByteArray>("oldContent");
  QTest::addColumn<QByteArray>("newContent");
  QTest::addColumn<bool>("takesOver");
  QTest::addColumn<QByteArray>("expected");
  // An empty content stands for a file that does not exist. The two contents differ in the value
  // of Antialias, which shows whose settings the new file ends up with.
  const QByteArray old = "[Settings]\nAntialias=true\n";
  const QByteArray current = "[Settings]\nAntialias=false\n";
  QTest::newRow("old only") << old << QByteArray() << true << old;
  QTest::newRow("both") << old << current << false << current;
  QTest::newRow("neither") << QByteArray() << QByteArray() << false << QByteArray();
  QTest::newRow("new only") << QByteArray() << current << false << current;
}

void TestTranslations::settingsTakenOver() {
  QFETCH(QByteArray, oldContent);
  QFETCH(QByteArray, newContent);
  QFETCH(bool, takesOver);
  QFETCH(QByteArray, expected);
  QTemporaryDir config;
  const auto write = [](const QString& path, const QByteArray& content) {
    // Opening a file for writing creates the file but not the folders above it.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
  };
  const QString oldPath = CSettingsHome::OldFilePath(config.path());
  const QString newPath = CSettingsHome::FilePath(config.path());
  QCOMPARE(newPath, config.path() + QStringLiteral("/NimloDraw/NimloDraw.conf"));
  if (!oldContent.isEmpty()) write(oldPath, oldContent);
  if (!newContent.isEmpty()) write(newPath, newContent);
  QCOMPARE(CSettingsHome::TakeOverOld(config.path()), takesOver);
  // Only once: a second start finds the new file and leaves it.
  QVERIFY(!CSettingsHome::TakeOverOld(config.path()));
  QFile result(newPath);
  QCOMPARE(result.exists(), !expected.isEmpty());
  // open() fails for a file that is not there, a case the exists() check has already judged.
  if (result.open(QIODevice::ReadOnly)) QCOMPARE(result.readAll(), expected);
  // The old file stays where it was, as it was.
  QFile old(oldPath);
  QCOMPARE(old.exists(), !oldContent.isEmpty());
  if (old.open(QIODevice::ReadOnly)) QCOMPARE(old.readAll(), oldContent);
}

// No window is made here, so a QCoreApplication is enough and the tests need no display.
QTEST_GUILESS_MAIN(TestTranslations)
#include "TestTranslations.moc"
