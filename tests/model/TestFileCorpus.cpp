#include <QtTest>

#include <string>
#include <vector>

#include "AnimationFixtures.h"
#include "DrawingFixtures.h"
#include "StyleFixtures.h"
#include "model/CAnimationFormat.h"
#include "model/CDrawingFormat.h"
#include "model/CNimloStudioDoc.h"

using fixtures::PointsOf;

// Feeds every file of the fuzzing corpus and every input the fuzzer once
// crashed on to the document's open and to the animation reader: none may
// crash either, a refused file changes nothing, and an accepted one saves and
// reopens to the same drawing or animation.
class TestFileCorpus : public QObject {
  Q_OBJECT

 private slots:
  void openEveryFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("mustOpen");
    const QDir fuzz(QStringLiteral(NIMLO_FUZZ_FOLDER));
    // The seeds of every version are valid documents; a regression case may
    // be anything.
    const std::pair<QString, bool> folders[] = {
        {"corpus", true}, {"corpus-v2", true}, {"corpus-v3", true}, {"corpus-v4", true}, {"regressions", false}};
    int rows = 0;
    for (const auto& [folder, mustOpen] : folders) {
      const QDir dir(fuzz.filePath(folder));
      for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QTest::newRow(qPrintable(folder + "/" + name)) << dir.filePath(name) << mustOpen;
        ++rows;
      }
    }
    QVERIFY2(rows > 0, "the corpus folder holds no files");
  }

  void openEveryFile() {
    QFETCH(QString, file);
    QFETCH(bool, mustOpen);
    CNimloStudioDoc doc;
    doc.m_paths = {CBezierPath::FromPoints({{1, 2}, {3, 4}, {5, 6}, {7, 8}})};
    doc.m_currentPath = 0;
    doc.m_tool = TOOL_PEN;
    doc.SetPathName("/nowhere/before.nmlf");
    doc.SetModifiedFlag();
    const auto before = PointsOf(doc.m_paths);

    const FileResult result = doc.OnOpenDocument(file.toStdString());
    if (!result.Ok()) {
      QVERIFY2(!mustOpen, qPrintable(QString("refused with reason %1 at line %2")
                                         .arg(static_cast<int>(result.error))
                                         .arg(result.line)));
      QCOMPARE(PointsOf(doc.m_paths), before);
      QCOMPARE(doc.m_currentPath, 0);
      QCOMPARE(doc.m_tool, TOOL_PEN);
      QCOMPARE(doc.GetPathName(), std::string("/nowhere/before.nmlf"));
      QVERIFY(doc.IsModified());
      return;
    }
    QCOMPARE(doc.m_currentPath, -1);
    QCOMPARE(doc.m_tool, TOOL_SELECT);
    QVERIFY(!doc.IsModified());

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string copy = folder.filePath("copy.nmlf").toStdString();
    QCOMPARE(doc.OnSaveDocument(copy).error, FileError::None);
    CNimloStudioDoc reopened;
    QCOMPARE(reopened.OnOpenDocument(copy).error, FileError::None);
    QCOMPARE(PointsOf(reopened.m_paths), PointsOf(doc.m_paths));
    QCOMPARE(fixtures::Describe(reopened.GetAnimation()), fixtures::Describe(doc.GetAnimation()));
    QCOMPARE(fixtures::KeyFramePoints(reopened.GetAnimation()), fixtures::KeyFramePoints(doc.GetAnimation()));
    QCOMPARE(style_fixtures::StylesOf(reopened.m_paths), style_fixtures::StylesOf(doc.m_paths));
    QCOMPARE(style_fixtures::KeyFrameStyles(reopened.GetAnimation()),
             style_fixtures::KeyFrameStyles(doc.GetAnimation()));
    QCOMPARE(style_fixtures::Looks(reopened.GetAnimation()), style_fixtures::Looks(doc.GetAnimation()));
    QCOMPARE(reopened.GetAnimation().GetFrameRate(), doc.GetAnimation().GetFrameRate());
  }

  // Every seed, of any version, is an animation the reader accepts; a
  // drawing (of version 1 or 3) lands in the bottom layer's first keyframe,
  // as the document shows it. What is accepted writes and reads back the
  // same, and a seed of version 3, which uses what only that version holds,
  // is written as version 3 again.
  void readEveryFileAsAnAnimation_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("mustOpen");
    QTest::addColumn<bool>("needsVersion3");
    const QDir fuzz(QStringLiteral(NIMLO_FUZZ_FOLDER));
    const struct {
      QString folder;
      bool mustOpen;
      bool needsVersion3;
    } folders[] = {
        {"corpus", true, false}, {"corpus-v2", true, false}, {"corpus-v3", true, true}, {"corpus-v4", true, false}, {"regressions", false, false}};
    for (const auto& [folder, mustOpen, needsVersion3] : folders) {
      const QDir dir(fuzz.filePath(folder));
      for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QTest::newRow(qPrintable(folder + "/" + name)) << dir.filePath(name) << mustOpen << needsVersion3;
      }
    }
  }

  void readEveryFileAsAnAnimation() {
    QFETCH(QString, file);
    QFETCH(bool, mustOpen);
    QFETCH(bool, needsVersion3);
    const std::string text = fixtures::ReadBytes(file).toStdString();
    CAnimation animation;
    animation.AppendLayer(CLayer("before"));
    const FileResult result = CAnimationFormat::Parse(text, animation);
    if (!result.Ok()) {
      QVERIFY2(!mustOpen, qPrintable(QString("refused with reason %1 at line %2")
                                         .arg(static_cast<int>(result.error))
                                         .arg(result.line)));
      QCOMPARE(fixtures::Describe(animation), QStringList({"before:0:"}));
      return;
    }
    std::vector<CBezierPath> drawing;
    if (CDrawingFormat::Parse(text, drawing).Ok()) {
      QCOMPARE(animation.GetLayerCount(), 5);
      QCOMPARE(PointsOf(*animation.DrawingAt(4, 0)), PointsOf(drawing));
      QCOMPARE(style_fixtures::StylesOf(*animation.DrawingAt(4, 0)), style_fixtures::StylesOf(drawing));
    }
    std::string written;
    QVERIFY(CAnimationFormat::Format(animation, written).Ok());
    if (needsVersion3) QVERIFY(written.starts_with("nimlo-drawing 3\n"));
    CAnimation again;
    QCOMPARE(CAnimationFormat::Parse(written, again).error, FileError::None);
    QCOMPARE(fixtures::Describe(again), fixtures::Describe(animation));
    QCOMPARE(fixtures::KeyFramePoints(again), fixtures::KeyFramePoints(animation));
    QCOMPARE(style_fixtures::KeyFrameStyles(again), style_fixtures::KeyFrameStyles(animation));
    QCOMPARE(style_fixtures::Looks(again), style_fixtures::Looks(animation));
    QCOMPARE(again.GetFrameRate(), animation.GetFrameRate());
  }
};

QTEST_GUILESS_MAIN(TestFileCorpus)
#include "TestFileCorpus.moc"
