#include <QtTest>

#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <string>
#include <vector>

#include "../model/AnimationFixtures.h"
#include "canvas/CanvasStyle.h"
#include "export/CAnimationFrames.h"
#include "export/CExporter.h"
#include "export/DrawingExtent.h"
#include "export/FramePainter.h"
#include "ExportFixtures.h"

using fixtures::LayerFrom;

namespace {

// Layers written top row first, one character per frame as AnimationFixtures
// reads them; layer i is named "Li".
CAnimation AnimationOf(const QStringList& rows, std::int32_t rate = 24) {
  CAnimation animation;
  for (qsizetype i = 0; i < rows.size(); ++i) animation.AppendLayer(LayerFrom(rows[i], "L" + std::to_string(i)));
  animation.SetFrameRate(rate);
  return animation;
}

// What a frame hands to export, as "name:tag" per layer in painting order;
// the tag is that of the drawing ('.' for a layer without paths).
QString Describe(const std::vector<CFrameLayer>& layers) {
  QStringList parts;
  for (const CFrameLayer& layer : layers) {
    QChar tag = QLatin1Char('.');
    if (layer.paths.size() == 1 && layer.paths[0].m_points.size() == 1)
      tag = QChar::fromLatin1(static_cast<char>(layer.paths[0].m_points[0].x));
    else if (!layer.paths.empty())
      tag = QLatin1Char('?');
    parts << QString::fromStdString(layer.name) + QLatin1Char(':') + tag;
  }
  return parts.join(QLatin1Char(' '));
}

// The keyframes handed to a vector writer, as "name:tag@first+count,..." per
// layer in painting order; the tag as in Describe, '0' for an empty drawing.
QString DescribeKeyFrames(const std::vector<CKeyFrameLayer>& layers) {
  QStringList parts;
  for (const CKeyFrameLayer& layer : layers) {
    QStringList keys;
    for (const CKeyFrame& key : layer.keyFrames) {
      QChar tag = QLatin1Char('?');
      if (key.paths.empty())
        tag = QLatin1Char('0');
      else if (key.paths.size() == 1 && key.paths[0].m_points.size() == 1)
        tag = QChar::fromLatin1(static_cast<char>(key.paths[0].m_points[0].x));
      keys << QStringLiteral("%1@%2+%3").arg(tag).arg(key.first).arg(key.count);
    }
    parts << QString::fromStdString(layer.name) + QLatin1Char(':') + keys.join(QLatin1Char(','));
  }
  return parts.join(QLatin1Char(' '));
}

CLayer::Drawing Stroke(CPoint from, CPoint to) {
  return {CBezierPath::FromPoints({from, {from.x, to.y}, {to.x, from.y}, to})};
}

}  // namespace

class TestAnimationFrames : public QObject {
  Q_OBJECT

 private slots:
  void layersOfAFrame_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("layers");
    QTest::newRow("a keyframe") << QStringList{"a--b-"} << 0 << "L0:a";
    QTest::newRow("a frame continuing a keyframe") << QStringList{"a--b-"} << 2 << "L0:a";
    QTest::newRow("the next keyframe") << QStringList{"a--b-"} << 3 << "L0:b";
    QTest::newRow("the last frame continues") << QStringList{"a--b-"} << 4 << "L0:b";
    // Row 0 is the top row: it comes last, so it is painted over the others.
    QTest::newRow("bottom row first") << QStringList{"a", "b", "c"} << 0 << "L2:c L1:b L0:a";
    QTest::newRow("empty keyframe and frame before the first keyframe")
        << QStringList{"0-", "..c"} << 1 << "L1:. L0:.";
    QTest::newRow("past one layer's end") << QStringList{"a-----", "b"} << 5 << "L1:. L0:a";
    QTest::newRow("layers with keyframes at different frames")
        << QStringList{"a-b-", "c--d", "e"} << 3 << "L2:. L1:d L0:b";
  }

  // Every layer is there at every frame, named, with the drawing it shows.
  void layersOfAFrame() {
    QFETCH(QStringList, rows);
    QFETCH(int, frame);
    QFETCH(QString, layers);
    const CAnimationFrames frames(AnimationOf(rows), 0);
    QCOMPARE(Describe(frames.Layers(frame)), layers);
  }

  void keyFramesOfTwoLayers_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("keyFrames");
    QTest::newRow("one keyframe each") << QStringList{"a", "b"} << "L1:b@0+1 L0:a@0+1";
    QTest::newRow("a keyframe lasts up to the next one") << QStringList{"a--b-", "c"} << "L1:c@0+1 L0:a@0+3,b@3+2";
    QTest::newRow("the last keyframe lasts to its layer's end, not the animation's")
        << QStringList{"a-", "b-----"} << "L1:b@0+6 L0:a@0+2";
    QTest::newRow("an empty keyframe is a keyframe") << QStringList{"0-a", "b0"} << "L1:b@0+1,0@1+1 L0:0@0+2,a@2+1";
    QTest::newRow("frames before the first keyframe belong to none")
        << QStringList{"..a-", ".b"} << "L1:b@1+1 L0:a@2+2";
    QTest::newRow("a layer without keyframes") << QStringList{"a-", "..."} << "L1: L0:a@0+2";
  }

  // A vector writer sees every layer bottom up, each keyframe with the
  // frames it shows and its own drawing.
  void keyFramesOfTwoLayers() {
    QFETCH(QStringList, rows);
    QFETCH(QString, keyFrames);
    const CAnimationFrames frames(AnimationOf(rows), 0);
    const CFrameSource& source = frames;
    QVERIFY(source.KeyFrames() != nullptr);
    QCOMPARE(DescribeKeyFrames(source.KeyFrames()->KeyFrameLayers()), keyFrames);
  }

  // Export shows a tween's frames as computed, the same drawings the canvas
  // is given; a vector writer gets each as a keyframe of one frame.
  void tweenedFramesAreComputed() {
    CAnimation animation = AnimationOf({"a---e-", "c-----"});
    QVERIFY(animation.SetTween(0, 0, Easing{}));
    const CAnimationFrames frames(animation, 0);
    QCOMPARE(Describe(frames.Layers(1)), QString("L1:c L0:b"));
    QCOMPARE(Describe(frames.Layers(3)), QString("L1:c L0:d"));
    QCOMPARE(Describe(frames.Layers(5)), QString("L1:c L0:e"));
    for (int frame = 0; frame < 6; ++frame) {
      const std::span<const CBezierPath> exported = frames.Layers(frame).back().paths;
      const CLayer::Drawing* shown = animation.DrawingAt(0, frame);
      QCOMPARE(exported.size(), shown->size());
      QCOMPARE(exported[0].m_points, shown->front().m_points);
    }
    QCOMPARE(DescribeKeyFrames(frames.KeyFrameLayers()), QString("L1:c@0+6 L0:a@0+1,b@1+1,c@2+1,d@3+1,e@4+2"));
  }

  void frameCountAndRate_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("count");
    QTest::newRow("a new document") << QStringList{"0", "0", "0", "0", "0"} << 24 << 1;
    QTest::newRow("the longest layer counts") << QStringList{"a-", "b-----", "c"} << 12 << 6;
    QTest::newRow("continuing frames count") << QStringList{"a----"} << 1 << 5;
    QTest::newRow("fastest rate") << QStringList{"a-b"} << 120 << 3;
  }

  void frameCountAndRate() {
    QFETCH(QStringList, rows);
    QFETCH(int, rate);
    QFETCH(int, count);
    const CAnimationFrames frames(AnimationOf(rows, rate), 0);
    QCOMPARE(frames.FrameCount(), count);
    QCOMPARE(frames.Rate().Rounded(), rate);
    QVERIFY(frames.Rate().IsWhole());
  }

  // The shown frame is the one given, even past the last frame, where export
  // refuses it rather than quietly writing another frame.
  void shownFrame() {
    QCOMPARE(CAnimationFrames(AnimationOf({"a-b"}), 2).ShownFrame(), 2);
    const CAnimationFrames pastTheEnd(AnimationOf({"a-b"}), 7);
    QCOMPARE(pastTheEnd.ShownFrame(), 7);
    QTemporaryDir folder;
    ExportRequest request;
    request.path = folder.filePath(QStringLiteral("shown.png"));
    request.frames = {pastTheEnd.ShownFrame(), pastTheEnd.ShownFrame()};
    request.pictureSize = {100, 100};
    QCOMPARE(CExporter(pastTheEnd).Run(request).error, ExportError::BadRange);
    QCOMPARE(export_fixtures::FilesIn(folder.path()), QStringList());
  }

  // The frames are read from a copy: edits to the animation afterwards do
  // not reach an export that is under way.
  void readsACopy() {
    CAnimation animation = AnimationOf({"a-b"});
    const CAnimationFrames frames(animation, 0);
    QVERIFY(animation.ClearKeyFrame(0, 0));
    QVERIFY(animation.RenameLayer(0, "renamed"));
    QCOMPARE(Describe(frames.Layers(1)), QStringLiteral("L0:a"));
  }

  // Each frame of a sequence is exactly the frame's layers painted, so a
  // continuing frame repeats its keyframe and a new keyframe changes the
  // picture.
  void sequenceOfAnAnimation() {
    CAnimation animation;
    CLayer moving("moving");
    QVERIFY(moving.SetFrameCount(4));
    QVERIFY(moving.SetKeyFrame(0, Stroke({10, 10}, {60, 60})));
    QVERIFY(moving.SetKeyFrame(2, Stroke({40, 10}, {90, 60})));
    CLayer still("still");
    QVERIFY(still.SetFrameCount(2));
    QVERIFY(still.SetKeyFrame(0, Stroke({5, 80}, {95, 85})));
    QVERIFY(animation.AppendLayer(moving));
    QVERIFY(animation.AppendLayer(still));
    const CAnimationFrames frames(animation, 0);
    QTemporaryDir folder;
    ExportRequest request;
    request.path = folder.filePath(QStringLiteral("walk.png"));
    request.format = ExportFormat::PngSequence;
    request.frames = {0, 3};
    request.pictureSize = {100, 100};
    const ExportResult result = CExporter(frames).Run(request);
    QVERIFY(result.Ok());
    QCOMPARE(result.files.size(), 4);
    std::vector<QImage> pictures;
    for (int frame = 0; frame < 4; ++frame) {
      const QImage picture = QImage(result.files[frame]).convertToFormat(QImage::Format_RGB32);
      const std::vector<CFrameLayer> layers = frames.Layers(frame);
      QCOMPARE(picture, frame_painter::Render(layers, request.pictureSize, 1.0).convertToFormat(QImage::Format_RGB32));
      pictures.push_back(picture);
    }
    QCOMPARE(pictures[1], pictures[0]);
    QVERIFY(pictures[2] != pictures[1]);
    QCOMPARE(pictures[3], pictures[2]);
    // The still layer ends at frame 1: it is in the first two pictures only.
    QVERIFY(qGray(pictures[0].pixel(50, 82)) < 128);
    QVERIFY(qGray(pictures[2].pixel(50, 82)) >= 128);
  }

  void emptyPictureRendersNothing_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("no width") << QSize(0, 50);
    QTest::newRow("no height") << QSize(50, 0);
  }

  // A picture without pixels is a null image, made without painting on a
  // device that has nothing to paint on.
  void emptyPictureRendersNothing() {
    QFETCH(QSize, size);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    const CLayer::Drawing drawing = Stroke({1, 1}, {5, 5});
    const std::vector<CFrameLayer> layers{CFrameLayer{"L0", drawing}};
    QVERIFY(frame_painter::Render(layers, size, 1.0).isNull());
  }

  // An SVG frame holds one group per layer, bottom row first, each with its
  // name and the paths it shows, an empty group for a layer showing nothing.
  void svgGroupsPerLayer() {
    const CAnimationFrames frames(AnimationOf({"a-b", "0", "c--"}), 0);
    QTemporaryDir folder;
    ExportRequest request;
    request.path = folder.filePath(QStringLiteral("frame.svg"));
    request.format = ExportFormat::Svg;
    request.frames = {2, 2};
    request.pictureSize = {120, 90};
    QVERIFY(CExporter(frames).Run(request).Ok());
    QFile input(request.path);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&input);
    QStringList groups;
    while (!xml.atEnd()) {
      xml.readNext();
      if (!xml.isStartElement()) continue;
      if (xml.name() == QLatin1String("title")) groups << xml.readElementText() + QLatin1Char(':');
      if (xml.name() == QLatin1String("path")) groups.last() += xml.attributes().value(QLatin1String("d")).toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(groups, (QStringList{QStringLiteral("L2:M 99 0"), QStringLiteral("L1:"), QStringLiteral("L0:M 98 0")}));
  }

  // Each layer tells export whether it shows and how opaque it is, so that
  // every writer can leave out hidden layers and fade faint ones.
  void layersCarryTheirLook() {
    CAnimation animation = AnimationOf({"a", "b", "c"});
    animation.GetLayer(0).SetVisible(false);
    animation.GetLayer(1).SetOpacity(25);
    const CAnimationFrames frames(std::move(animation), 0);
    QStringList looks;
    for (const CFrameLayer& layer : frames.Layers(0)) {
      looks << QStringLiteral("%1:%2:%3").arg(QString::fromStdString(layer.name)).arg(layer.visible).arg(layer.opacity);
    }
    QCOMPARE(looks, (QStringList{"L2:1:100", "L1:1:25", "L0:0:100"}));
  }

  // An exported SVG frame leaves the hidden layer out, fades the faint one,
  // and paints each path in its style.
  void svgOfStyledLayers() {
    CAnimation animation = AnimationOf({"a", "b", "c"});
    animation.GetLayer(0).SetVisible(false);
    animation.GetLayer(1).SetOpacity(25);
    const PathStyle red{Rgba{255, 0, 0, 255}, 2500, Rgba{255, 0, 0, 128}, true};
    animation.GetLayer(2).SetKeyFrame(0, {CBezierPath::FromPoints({{1, 1}, {2, 2}, {3, 3}, {4, 4}}, red)});
    const CAnimationFrames frames(std::move(animation), 0);
    QTemporaryDir folder;
    ExportRequest request;
    request.path = folder.filePath(QStringLiteral("frame.svg"));
    request.format = ExportFormat::Svg;
    request.frames = {0, 0};
    request.pictureSize = {120, 90};
    QVERIFY(CExporter(frames).Run(request).Ok());
    QFile input(request.path);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&input);
    QStringList seen;
    while (!xml.atEnd()) {
      xml.readNext();
      if (!xml.isStartElement()) continue;
      const QXmlStreamAttributes a = xml.attributes();
      if (xml.name() == QLatin1String("g")) seen << "g " + a.value("opacity").toString();
      if (xml.name() == QLatin1String("title")) seen.last() += " " + xml.readElementText();
      if (xml.name() == QLatin1String("path")) {
        seen << QStringLiteral("path %1 %2 %3 %4 %5")
                    .arg(a.value("d").toString(), a.value("stroke").toString(), a.value("stroke-width").toString(),
                         a.value("fill").toString(), a.value("fill-opacity").toString());
      }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(seen, (QStringList{"g  L2", "path M 1 1 C 2 2 3 3 4 4 Z #ff0000 2.5 #ff0000 0.502", "g 0.25 L1",
                                "path M 98 0    "}));
  }

  // The picture of a command-line export reaches every frame's furthest
  // point, a later keyframe's included.
  void extentCoversEveryFrame() {
    CAnimation animation = AnimationOf({"a--", "b"});
    QVERIFY(animation.InsertEmptyKeyFrame(0, 2));
    *animation.EditableDrawingAt(0, 2) = Stroke({10, 10}, {400, 250});
    const CAnimationFrames frames(animation, 0);
    const int width = 400 + canvas_style::kCurveWidth;
    const int height = 250 + canvas_style::kCurveWidth;
    QCOMPARE(DrawingExtent(frames, canvas_style::kMinimumPicture), QSize(width, height));
  }
};

QTEST_MAIN(TestAnimationFrames)
#include "TestAnimationFrames.moc"
