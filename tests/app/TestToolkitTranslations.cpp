// Qt's own texts in Japanese: the standard buttons, the file dialogs' words
// and the scroll bars' menu, from the system's translation catalogues.
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "app/CToolkitTranslations.h"

class TestToolkitTranslations : public QObject {
  Q_OBJECT

 private slots:
  // Runs first, while the toolkit still speaks English.
  void missingCataloguesChangeNothing() {
    QTemporaryDir empty;
    QVERIFY(!CToolkitTranslations::Install(*qApp, empty.path()));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
    QVERIFY(qApp->findChildren<QTranslator*>().isEmpty());
  }

  void toolkitSpeaksJapanese_data() {
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("english");
    QTest::newRow("message box button") << QByteArray("QPlatformTheme") << QByteArray("Cancel");
    QTest::newRow("file dialog") << QByteArray("QFileDialog") << QByteArray("Look in:");
    QTest::newRow("scroll bar menu") << QByteArray("QScrollBar") << QByteArray("Scroll here");
  }

  void toolkitSpeaksJapanese() {
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, english);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(folder + "/qtbase_ja.qm")) {
      QSKIP("Qt's Japanese catalogues are not installed (Debian package qt6-translations-l10n)");
    }
    if (qApp->findChildren<QTranslator*>().isEmpty()) QVERIFY(CToolkitTranslations::Install(*qApp));
    const QString translated = QCoreApplication::translate(context.constData(), english.constData());
    QVERIFY2(translated != QString::fromLatin1(english), qPrintable(translated));
    // Japanese text: at least one character beyond Latin-1.
    QVERIFY2(std::any_of(translated.begin(), translated.end(), [](QChar c) { return c.unicode() > 0xFF; }),
             qPrintable(translated));
  }

  // A real message box's standard button speaks Japanese.
  void standardButtonOfAMessageBox() {
    if (qApp->findChildren<QTranslator*>().isEmpty()) QSKIP("Qt's Japanese catalogues are not installed");
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    QVERIFY(box.button(QMessageBox::Cancel)->text() != QString("Cancel"));
  }
};

QTEST_MAIN(TestToolkitTranslations)
#include "TestToolkitTranslations.moc"
