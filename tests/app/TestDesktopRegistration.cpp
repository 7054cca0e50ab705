// Desktop registration into a temporary XDG data folder.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/CDesktopRegistration.h"

namespace {

// Runs CDesktopRegistration against two temporary folders, one as the user's data folder and one
// as the system's, so the real desktop is left alone. A test places the files of other programs
// first, builds a registration from the user folder, the list of system folders and the program's
// path, calls Register and reads back what was written. A file that cannot be opened reads as
// empty text, so a missing file fails the checks for content. The rows cover who else claims the
// extension, whether an installed entry exists and how a program path is quoted.
QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Creates the parent folders first, since QFile does not. An existing file is overwritten. The
// check on opening returns from this helper only, so the calling test goes on after a failure.
void WriteText(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text);
}

}  // namespace

class TestDesktopRegistration : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void registersTypeEntryAndIcons();
  void extensionClaimedByOtherType_data();
  void extensionClaimedByOtherType();
  void ownCompiledGlobDoesNotCountAsClaim();
  void unregisterRemovesFiles();
  void unwritableFolderReportsFailure();
  void quoteExecArgument_data();
  void quoteExecArgument();
  void installedProgramWritesNothing_data();
  void installedProgramWritesNothing();
  void execFollowsProgramThatRuns();

 private:
  // The user's data folder, the one that Register writes to.
  std::unique_ptr<QTemporaryDir> m_home;
  // Passed as a system data folder, or as the root under which one is laid out.
  std::unique_ptr<QTemporaryDir> m_system;
};

void TestDesktopRegistration::init() {
  // There is no cleanup slot: assigning the new directory destroys the one before it, which
  // deletes its files.
  m_home = std::make_unique<QTemporaryDir>();
  m_system = std::make_unique<QTemporaryDir>();
}

void TestDesktopRegistration::registersTypeEntryAndIcons() {
  const CDesktopRegistration registration(m_home->path(), {m_system->path()}, "/opt/nimlo/bin/nimlo-draw");
  QVERIFY(registration.Register());

  const QString mime = ReadText(registration.MimeFilePath());
  QVERIFY(mime.contains("type=\"application/x-nimlodraw-document\""));
  QVERIFY(mime.contains("<comment>NimloDraw.Document</comment>"));
  QVERIFY(mime.contains("<glob pattern=\"*.nmlf\"/>"));

  const QString desktop = ReadText(registration.DesktopFilePath());
  // The line feeds at both ends make this match a whole line, so the /p and /pt lines below cannot
  // stand in for it.
  QVERIFY(desktop.contains("\nExec=/opt/nimlo/bin/nimlo-draw %f\n"));
  QVERIFY(desktop.contains("\nExec=/opt/nimlo/bin/nimlo-draw /p %f\n"));
  QVERIFY(desktop.contains("\nExec=/opt/nimlo/bin/nimlo-draw /pt %f\n"));
  QVERIFY(desktop.contains("MimeType=application/x-nimlodraw-document;"));
  QVERIFY(desktop.contains("Icon=nimlodraw"));

  for (const int size : {256, 48, 32, 24, 16}) {
    for (const bool document : {false, true}) {
      // A missing or unreadable file gives a null image of size 0 by 0, so this checks that the
      // file exists, can be decoded and has the right size: five sizes for the program and five
      // for the document.
      const QImage icon(registration.IconPath(size, document));
      QCOMPARE(icon.size(), QSize(size, size));
    }
  }
  // The slash of the MIME type becomes a hyphen in the icon's file name, and document icons lie in
  // mimetypes.
  QVERIFY(registration.IconPath(48, true).endsWith("/icons/hicolor/48x48/mimetypes/application-x-nimlodraw-document.png"));
}

void TestDesktopRegistration::extensionClaimedByOtherType_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<bool>("inSystem");

  // The pattern is in capitals, so the extension is compared without regard to case. The line
  // starts with a weight, and the comment line before it has to be skipped.
  QTest::newRow("system globs2") << "mime/globs2" << QByteArray("# comment\n50:application/x-other:*.NMLF\n") << true;
  // The plainer table, whose lines have no weight in front of the type.
  QTest::newRow("system globs") << "mime/globs" << QByteArray("application/x-other:*.nmlf\n") << true;
  // The claim exists only in the package's XML and in no compiled table, so looking at the globs
  // files alone would miss it.
  QTest::newRow("user package not compiled yet")
      << "mime/packages/other.xml"
      << QByteArray("<?xml version=\"1.0\"?><mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"
                    "<mime-type type=\"application/x-other\"><glob pattern=\"*.nmlf\"/></mime-type></mime-info>")
      << false;
}

void TestDesktopRegistration::extensionClaimedByOtherType() {
  QFETCH(QString, file);
  QFETCH(QByteArray, content);
  QFETCH(bool, inSystem);
  WriteText((inSystem ? m_system->path() : m_home->path()) + "/" + file, content);

  const CDesktopRegistration registration(m_home->path(), {m_system->path()}, "/usr/bin/nimlo-draw");
  QVERIFY(registration.IsExtensionClaimedByOther());
  // A claim by another type does not stop the registration. The type is still written, but without
  // a glob, so the other type keeps the extension.
  QVERIFY(registration.Register());
  const QString mime = ReadText(registration.MimeFilePath());
  QVERIFY(mime.contains("application/x-nimlodraw-document"));
  QVERIFY(!mime.contains("<glob"));
}

void TestDesktopRegistration::ownCompiledGlobDoesNotCountAsClaim() {
  // What the compiled table holds once our own package has been processed. If our own line counted
  // as a claim, registering again would drop the glob. The second line belongs to another type but
  // has another extension, so it does not count either.
  WriteText(m_home->path() + "/mime/globs2", "50:application/x-nimlodraw-document:*.nmlf\n50:text/plain:*.txt\n");
  const CDesktopRegistration registration(m_home->path(), {m_system->path()}, "/usr/bin/nimlo-draw");
  QVERIFY(!registration.IsExtensionClaimedByOther());
}

void TestDesktopRegistration::unregisterRemovesFiles() {
  const CDesktopRegistration registration(m_home->path(), {m_system->path()}, "/usr/bin/nimlo-draw");
  QVERIFY(registration.Register());
  registration.Unregister();
  QVERIFY(!QFile::exists(registration.MimeFilePath()));
  QVERIFY(!QFile::exists(registration.DesktopFilePath()));
  // The smallest program icon and the largest document icon stand for both kinds and both ends of
  // the size range.
  QVERIFY(!QFile::exists(registration.IconPath(16, false)));
  QVERIFY(!QFile::exists(registration.IconPath(256, true)));
}

void TestDesktopRegistration::unwritableFolderReportsFailure() {
  // A plain file where the data folder should be: nothing can be written.
  const QString blocked = m_home->filePath("blocked");
  WriteText(blocked, "x");
  const CDesktopRegistration registration(blocked, {}, "/usr/bin/nimlo-draw");
  // No folder can be created beneath a plain file, so the writes fail and Register has to return
  // false.
  QVERIFY(!registration.Register());
}

void TestDesktopRegistration::installedProgramWritesNothing_data() {
  QTest::addColumn<QString>("installedEntry");  // relative to the system folder
  QTest::addColumn<QString>("executable");      // relative to the system folder
  QTest::addColumn<bool>("installed");
  // The entry is empty, so the test writes none, and the program counts as run from its build
  // tree.
  QTest::newRow("build tree") << QString() << "build/src/app/nimlo-draw" << false;
  // The entry is found through the listed data folder, although the program itself runs from
  // elsewhere.
  QTest::newRow("entry in a data folder") << "share/applications/nimlodraw.desktop" << "build/nimlo-draw" << true;
  // This entry is outside the listed folder. It is found from the program's own path:
  // opt/nimlo/bin leads to opt/nimlo/share.
  QTest::newRow("entry under the program's prefix")
      << "opt/nimlo/share/applications/nimlodraw.desktop" << "opt/nimlo/bin/nimlo-draw" << true;
  QTest::newRow("another program's entry") << "share/applications/other.desktop" << "build/nimlo-draw" << false;
}

void TestDesktopRegistration::installedProgramWritesNothing() {
  QFETCH(QString, installedEntry);
  QFETCH(QString, executable);
  QFETCH(bool, installed);
  const QString system = m_system->path();
  const QByteArray installedText = "[Desktop Entry]\nExec=/usr/bin/nimlo-draw %f\n";
  if (!installedEntry.isEmpty()) WriteText(system + "/" + installedEntry, installedText);
  // Only the share folder under the system root is listed, so the entry below opt can be reached
  // only through the program's path.
  const CDesktopRegistration registration(m_home->path(), {system + "/share"}, system + "/" + executable);
  QCOMPARE(registration.IsInstalled(), installed);
  // Register returns true for an installed program as well: having nothing to write counts as
  // success.
  QVERIFY(registration.Register());
  QCOMPARE(QFile::exists(registration.DesktopFilePath()), !installed);
  QCOMPARE(QFile::exists(registration.MimeFilePath()), !installed);
  QCOMPARE(QFile::exists(registration.IconPath(48, false)), !installed);
  // The installed entry must stay byte for byte as it was.
  if (!installedEntry.isEmpty()) QCOMPARE(ReadText(system + "/" + installedEntry).toUtf8(), installedText);
}

void TestDesktopRegistration::execFollowsProgramThatRuns() {
  // A build moved or started from another tree takes the entry over.
  QVERIFY(CDesktopRegistration(m_home->path(), {m_system->path()}, "/old/tree/nimlo-draw").Register());
  const CDesktopRegistration now(m_home->path(), {m_system->path()}, "/new/tree/nimlo-draw");
  // The second Register finds the first one's entry in place and has to replace its text, not keep
  // it or add to it.
  QVERIFY(now.Register());
  const QString desktop = ReadText(now.DesktopFilePath());
  QVERIFY(desktop.contains("\nExec=/new/tree/nimlo-draw %f\n"));
  QVERIFY(!desktop.contains("/old/tree/"));
}

void TestDesktopRegistration::quoteExecArgument_data() {
  QTest::addColumn<QString>("argument");
  QTest::addColumn<QString>("quoted");
  QTest::newRow("plain") << "/usr/bin/nimlo-draw" << "/usr/bin/nimlo-draw";
  QTest::newRow("space") << "/opt/my apps/nimlo" << "\"/opt/my apps/nimlo\"";
  // Inside quotes $ is escaped with a backslash, which the string escaping doubles.
  QTest::newRow("dollar") << "/opt/$x/nimlo" << "\"/opt/\\\\$x/nimlo\"";
  // The quote gets a backslash, which is then doubled, so the entry holds two backslashes before
  // it.
  QTest::newRow("quote") << "/opt/a\"b" << "\"/opt/a\\\\\"b\"";
  // A percent sign starts a field code such as %f, so a literal one is doubled. That alone does
  // not call for quotes.
  QTest::newRow("percent") << "/opt/100%/nimlo" << "/opt/100%%/nimlo";
  // Blanks and semicolons need the quotes but no escape inside them.
  QTest::newRow("semicolon") << "/opt/a;rm -rf/x" << "\"/opt/a;rm -rf/x\"";
}

void TestDesktopRegistration::quoteExecArgument() {
  QFETCH(QString, argument);
  QFETCH(QString, quoted);
  QCOMPARE(CDesktopRegistration::QuoteExecArgument(argument), quoted);
}

QTEST_MAIN(TestDesktopRegistration)
#include "TestDesktopRegistration.moc"
