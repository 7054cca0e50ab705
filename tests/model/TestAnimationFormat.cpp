/*
 * Checks the text format of animations in both directions: the exact text that is written, what is
 * read back from it, and what is refused. Format picks the lowest version that can hold the
 * animation: 2 for plain content, 3 once a style, hidden layer or opacity is used, 4 once there is
 * a tween. Parse also takes version 1 and empty input, which open as a new document. Small
 * builders assemble files from fragments with a fixed number of lines, which is what makes the
 * expected line numbers in the tables work out. For refusals the target is filled with a
 * recognisable value first, so that a failed call which still changed it would show.
 */
#include <QtTest>

#include <limits>
#include <string>
#include <vector>

#include "AnimationFixtures.h"
#include "DrawingFixtures.h"
#include "StyleFixtures.h"
#include "model/CAnimationFormat.h"
#include "model/CDrawingFormat.h"

// Table columns carry these types by value, so each one has to be known to Qt's meta-type system
// before the test class uses it.
Q_DECLARE_METATYPE(FileError)
Q_DECLARE_METATYPE(CAnimationFormat::Limits)
Q_DECLARE_METATYPE(Easing)

using fixtures::Describe;
using fixtures::KeyFramePoints;
using fixtures::LayerFrom;
using style_fixtures::KeyFrameStyles;
using style_fixtures::Looks;

namespace {

// Narrowed to the type of a point's coordinate, so that the fixtures can place points exactly on
// the limit.
constexpr std::int32_t kMax = static_cast<std::int32_t>(CDrawingFormat::kMaxCoordinate);

// A version-2 file of the given lines after the header, with the end line.
QByteArray Animation(const QByteArray& body) { return "nimlo-drawing 2\n" + body + "end\n"; }

// One layer "L", unflagged, of the given frames and keyframe lines.
QByteArray Layer(const QByteArray& frames, const QByteArray& keys) {
  return "layer L\nflag 0\nframes " + frames + "\n" + keys;
}

// Keyframe lines "key F" + an empty drawing for each frame given.
QByteArray EmptyKeys(std::initializer_list<int> frames) {
  // The count is taken from the list, so the "keys" line agrees with what follows. Each keyframe
  // takes two lines.
  QByteArray text = "keys " + QByteArray::number(static_cast<int>(frames.size())) + "\n";
  for (const int frame : frames) text += "key " + QByteArray::number(frame) + "\npaths 0\n";
  return text;
}

// A version-3 file of the given lines after the header, with the end line.
QByteArray Animation3(const QByteArray& body) { return "nimlo-drawing 3\n" + body + "end\n"; }

// A version-3 file of one layer "L" of one frame whose keyframe holds the
// given drawing lines (from the "paths" line on).
QByteArray OneKey3(const QByteArray& drawing) {
  return Animation3("rate 24\nlayers 1\nlayer L\nflag 0\nframes 1\nkeys 1\nkey 0\n" + drawing);
}

// A new document whose bottom layer's first keyframe holds paths of the
// given styles, in order.
CAnimation WithStyles(std::initializer_list<PathStyle> styles) {
  CLayer::Drawing drawing;
  std::int32_t x = 0;
  for (const PathStyle& style : styles) {
    // Each path is one curve segment of four points. Moving x on by 10 keeps the paths apart, so
    // that a style read back onto the wrong path cannot hide behind equal geometry.
    drawing.push_back(CBezierPath::FromPoints({{x, 0}, {x + 1, -1}, {x + 2, 1}, {x + 3, 0}}, style));
    x += 10;
  }
  return CAnimation::FromDrawing(std::move(drawing));
}

// Limits low enough for a text of a few lines to pass them. Five points, for example, leave room
// for one path of four points but not for two.
CAnimationFormat::Limits SmallLimits() {
  CAnimationFormat::Limits limits;
  limits.layers = 2;
  limits.framesPerLayer = 10;
  limits.keyFrames = 3;
  limits.paths = 3;
  limits.points = 5;
  return limits;
}

// Something to tell apart from whatever a parse could produce.
CAnimation Sentinel() {
  CAnimation animation;
  animation.AppendLayer(LayerFrom("a-", "sentinel"));
  // The default rate is 24, so a rate of 7 shows whether a parse has replaced the animation or
  // left it alone.
  animation.SetFrameRate(7);
  return animation;
}

// Three layers of every sort: flagged, Japanese names with a blank inside,
// keyframes with paths and without, frames before the first keyframe, a
// layer without frames, and coordinates at the limits.
CAnimation Varied() {
  CAnimation animation;
  CLayer top("背景 1");
  top.SetFlag(true);
  // Twelve frames put the keyframe at 11 on the very last frame, while frames 0 and 1 stay without
  // a drawing.
  top.SetFrameCount(12);
  // The second path is a single point with one coordinate at each end of the allowed range.
  top.SetKeyFrame(2, {fixtures::Segment(0), CBezierPath(CPoint{-kMax, kMax})});
  // An empty drawing is still a keyframe and must not be read back as a frame that continues the
  // one before.
  top.SetKeyFrame(5, {});
  top.SetKeyFrame(11, {fixtures::ManySegments(50, kMax)});
  animation.AppendLayer(top);
  animation.AppendLayer(CLayer("空"));
  animation.AppendLayer(CLayer::WithEmptyKeyFrame("レイヤー1"));
  animation.SetFrameRate(12);
  return animation;
}

}  // namespace

class TestAnimationFormat : public QObject {
  Q_OBJECT

 private slots:
  // The written form is what other versions and people read, so it is
  // pinned down exactly here (it is the example of docs/file-format.md).
  void writesTheDocumentedText() {
    CAnimation animation;
    CLayer top("レイヤー2");
    top.SetFrameCount(3);
    top.SetKeyFrame(0, {CBezierPath::FromPoints({{0, 0}, {10, -5}, {20, 5}, {30, 0}})});
    // Frame 1 has no line of its own in the text. That it continues frame 0 follows from the gap
    // between "key 0" and "key 2" and from the frame count.
    top.SetKeyFrame(2, {});
    CLayer bottom("背景");
    bottom.SetFlag(true);
    bottom.SetFrameCount(1);
    bottom.SetKeyFrame(0, {CBezierPath(CPoint{-7, 8})});
    animation.AppendLayer(top);
    animation.AppendLayer(bottom);
    std::string text;
    QVERIFY(CAnimationFormat::Format(animation, text).Ok());
    // The whole text is compared, line ends included. No style, visible or opacity line may
    // appear, since nothing here departs from the defaults.
    QCOMPARE(QByteArray::fromStdString(text), QByteArray("nimlo-drawing 2\n"
                                                         "rate 24\n"
                                                         "layers 2\n"
                                                         "layer レイヤー2\n"
                                                         "flag 0\n"
                                                         "frames 3\n"
                                                         "keys 2\n"
                                                         "key 0\n"
                                                         "paths 1\n"
                                                         "path 4\n"
                                                         "0 0\n"
                                                         "10 -5\n"
                                                         "20 5\n"
                                                         "30 0\n"
                                                         "key 2\n"
                                                         "paths 0\n"
                                                         "layer 背景\n"
                                                         "flag 1\n"
                                                         "frames 1\n"
                                                         "keys 1\n"
                                                         "key 0\n"
                                                         "paths 1\n"
                                                         "path 1\n"
                                                         "-7 8\n"
                                                         "end\n"));
  }

  void roundTrip_data() {
    QTest::addColumn<CAnimation>("animation");
    QTest::newRow("a new document") << CAnimation::NewDocument();
    QTest::newRow("layers of every sort") << Varied();
    CAnimation edited = CAnimation::NewDocument();
    edited.GetLayer(4).SetKeyFrame(0, {fixtures::Segment(3)});
    // The layer has one frame, so this grows it to 11 and copies the segment into a keyframe at
    // 10. The insert at 12 then grows it to 13 frames.
    edited.InsertKeyFrame(4, 10);
    edited.InsertFrame(4, 12);
    // Comes after the edits on row 4 because a new top layer moves every row down by one.
    edited.AddLayerAbove(0);
    edited.SetFrameRate(120);
    QTest::newRow("a document after timeline edits") << edited;
    // The characters right beside the control characters are ordinary text.
    CAnimation beside;
    // In UTF-8, U+00A0 and U+00A1 start with the same byte as the control characters from U+0080
    // to U+009F, so a check on that first byte alone would refuse them. The tilde is the last
    // character before the ASCII delete character.
    beside.AppendLayer(CLayer::WithEmptyKeyFrame("a\u00a0b"));
    beside.AppendLayer(CLayer::WithEmptyKeyFrame("\u00a1~"));
    beside.AppendLayer(CLayer::WithEmptyKeyFrame("レイヤー"));
    QTest::newRow("names beside the control characters") << beside;
  }

  void roundTrip() {
    QFETCH(CAnimation, animation);
    std::string text;
    QVERIFY(CAnimationFormat::Format(animation, text).Ok());
    // Starting from other content shows that what is compared below came from the parse and not
    // from what was there.
    CAnimation read = Sentinel();
    const FileResult result = CAnimationFormat::Parse(text, read);
    QCOMPARE(result.error, FileError::None);
    QCOMPARE(Describe(read), Describe(animation));
    // Describe gives names, flags and frames, so the coordinates and the rate need comparisons of
    // their own.
    QCOMPARE(KeyFramePoints(read), KeyFramePoints(animation));
    QCOMPARE(read.GetFrameRate(), animation.GetFrameRate());
  }

  // What only version 3 can hold is written as version 3 and reads back
  // exactly: styles of every kind, hidden layers, opacities; and the text
  // written is canonical, so writing what was read gives it again.
  void roundTripsVersion3_data() {
    QTest::addColumn<CAnimation>("animation");
    using namespace style_fixtures;
    QTest::newRow("red fill, closed") << WithStyles({kRedFilledClosed});
    QTest::newRow("translucent stroke and fill") << WithStyles({kTranslucent});
    QTest::newRow("fill without a stroke") << WithStyles({kFillOnly});
    QTest::newRow("no stroke colour") << WithStyles({kNoStroke});
    QTest::newRow("clear red stroke, clear fill") << WithStyles({kClearRedStroke});
    QTest::newRow("width with fraction digits") << WithStyles({kFractionalWidth});
    // A default path is written without a style line, so the reader has to return to the default
    // for each path. If it carried the last style on, the third path would come back translucent.
    QTest::newRow("styled among default paths") << WithStyles({PathStyle{}, kTranslucent, PathStyle{}, kFillOnly});
    CAnimation hidden = CAnimation::NewDocument();
    hidden.GetLayer(1).SetVisible(false);
    QTest::newRow("a hidden layer") << hidden;
    CAnimation faint = CAnimation::NewDocument();
    // Zero and 99 sit at the edges of what has to be written, since 100 is the default and gets no
    // line. Zero must also not be taken for a missing value.
    faint.GetLayer(0).SetOpacity(0);
    faint.GetLayer(3).SetOpacity(37);
    faint.GetLayer(4).SetOpacity(99);
    QTest::newRow("layer opacities") << faint;
    CAnimation all = Varied();
    // Replaces the empty drawing that Varied puts on frame 5 of the top layer.
    all.GetLayer(0).SetKeyFrame(5, {CBezierPath::FromPoints({{1, 1}}, kRedFilledClosed)});
    // This layer has no frames, so its visible and opacity lines must survive with no keyframe
    // lines after them.
    all.GetLayer(1).SetVisible(false);
    all.GetLayer(1).SetOpacity(50);
    all.GetLayer(2).SetKeyFrame(0, {CBezierPath::FromPoints({{1, 1}}, kNoStroke), fixtures::Segment(1)});
    QTest::newRow("everything at once") << all;
  }

  void roundTripsVersion3() {
    QFETCH(CAnimation, animation);
    std::string text;
    QVERIFY(CAnimationFormat::Format(animation, text).Ok());
    // The version is checked first and the text is printed on failure, since a wrong version would
    // mean that styles or looks had been left out.
    QVERIFY2(text.starts_with("nimlo-drawing 3\n"), text.c_str());
    CAnimation read = Sentinel();
    QCOMPARE(CAnimationFormat::Parse(text, read).error, FileError::None);
    QCOMPARE(Describe(read), Describe(animation));
    QCOMPARE(KeyFramePoints(read), KeyFramePoints(animation));
    QCOMPARE(KeyFrameStyles(read), KeyFrameStyles(animation));
    QCOMPARE(Looks(read), Looks(animation));
    QCOMPARE(read.GetFrameRate(), animation.GetFrameRate());
    std::string again;
    QVERIFY(CAnimationFormat::Format(read, again).Ok());
    QCOMPARE(again, text);
  }

  // A drawing that uses nothing of version 3 is still written as version 2,
  // without a line of it, so that older releases keep reading it; this
  // holds for styles and looks that were changed and changed back.
  void defaultLooksStillWriteVersion2_data() {
    QTest::addColumn<CAnimation>("animation");
    QTest::newRow("a new document") << CAnimation::NewDocument();
    QTest::newRow("layers of every sort") << Varied();
    // Paths that are given the default style explicitly must count as unstyled.
    CAnimation restored = WithStyles({PathStyle{}, PathStyle{}});
    // Looks go away from the default and back again, so the version has to be decided from the
    // values at the time of writing.
    restored.GetLayer(2).SetVisible(false);
    restored.GetLayer(2).SetVisible(true);
    restored.GetLayer(3).SetOpacity(10);
    restored.GetLayer(3).SetOpacity(100);
    QTest::newRow("looks changed and changed back") << restored;
  }

  void defaultLooksStillWriteVersion2() {
    QFETCH(CAnimation, animation);
    std::string text;
    QVERIFY(CAnimationFormat::Format(animation, text).Ok());
    QVERIFY(text.starts_with("nimlo-drawing 2\n"));
    // The line feed in front and the blank behind match a keyword only where it opens a line, so
    // the same word inside a layer name would not count.
    for (const char* word : {"\nstyle ", "\nvisible ", "\nopacity "}) {
      QVERIFY2(text.find(word) == std::string::npos, word);
    }
  }

  // The version-3 example of docs/file-format.md, pinned down exactly.
  void writesTheDocumentedVersion3Text() {
    CAnimation animation;
    CLayer top("線");
    top.SetOpacity(60);
    top.SetFrameCount(1);
    // Widths are kept in thousandths, so 2500 is written as 2.5. An alpha of 255 is left out,
    // giving #ff0000, while 128 is written as the two hex digits 80.
    top.SetKeyFrame(0, {CBezierPath::FromPoints({{0, 0}, {10, -5}, {20, 5}, {30, 0}},
                                                PathStyle{Rgba{255, 0, 0, 255}, 2500, Rgba{0, 0, 255, 128}, true}),
                        CBezierPath::FromPoints({{0, 10}, {10, 5}, {20, 15}, {30, 10}})});
    CLayer hidden("下書き");
    hidden.SetVisible(false);
    hidden.SetFrameCount(1);
    // A stroke with alpha 0 is written here as "none", a width of 4000 as plain 4, and an open
    // path gets no fourth field.
    const PathStyle fillOnly{Rgba{0, 0, 0, 0}, 4000, Rgba{0, 0x80, 0, 255}, false};
    hidden.SetKeyFrame(0, {CBezierPath::FromPoints({{-7, 8}}, fillOnly)});
    animation.AppendLayer(top);
    animation.AppendLayer(hidden);
    std::string text;
    QVERIFY(CAnimationFormat::Format(animation, text).Ok());
    // Optional lines have a fixed place: visible and opacity stand between the flag and the
    // frames, and a style stands directly before its path. The second path and the visible layer
    // show that defaults get no line.
    QCOMPARE(QByteArray::fromStdString(text), QByteArray("nimlo-drawing 3\n"
                                                         "rate 24\n"
                                                         "layers 2\n"
                                                         "layer 線\n"
                                                         "flag 0\n"
                                                         "opacity 60\n"
                                                         "frames 1\n"
                                                         "keys 1\n"
                                                         "key 0\n"
                                                         "paths 2\n"
                                                         "style #ff0000 2.5 #0000ff80 closed\n"
                                                         "path 4\n"
                                                         "0 0\n"
                                                         "10 -5\n"
                                                         "20 5\n"
                                                         "30 0\n"
                                                         "path 4\n"
                                                         "0 10\n"
                                                         "10 5\n"
                                                         "20 15\n"
                                                         "30 10\n"
                                                         "layer 下書き\n"
                                                         "flag 0\n"
                                                         "visible 0\n"
                                                         "frames 1\n"
                                                         "keys 1\n"
                                                         "key 0\n"
                                                         "paths 1\n"
                                                         "style none 4 #008000\n"
                                                         "path 1\n"
                                                         "-7 8\n"
                                                         "end\n"));
  }

  // Version 3 as people and other programs may write it: either case of
  // hex, colours with and without alpha, blanks and CR LF, lines left out;
  // and a drawing of version 3 opens as a new document, as one of version 1.
  void readsVersion3_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("styles");
    QTest::addColumn<QStringList>("looks");
    // Each entry is visible:opacity for one layer, so these are the five untouched layers of a new
    // document.
    const QStringList fiveLayers{"1:100", "1:100", "1:100", "1:100", "1:100"};
    // Style entries read name@frame, then the stroke, the width in thousandths and the fill. Here
    // 0.25 gives w250, the smallest width for a stroke, and a colour without alpha digits gets
    // 255.
    QTest::newRow("upper-case hex, alpha, closed")
        << OneKey3("paths 1\nstyle #FF00aa80 0.25 #ABCDEF closed\npath 1\n0 0\n")
        << QStringList{"L@0: stroke 255,0,170,128 w250 fill 171,205,239,255 closed"} << QStringList{"1:100"};
    // The width 1000.000 is the largest allowed and gives w1000000; three fraction digits are
    // accepted even when they are zeros.
    QTest::newRow("blanks, tabs and CR LF")
        << OneKey3("paths 1\r\n \tstyle\t#000000   1000.000 none \r\npath 1\r\n0 0\r\n")
        << QStringList{"L@0: stroke 0,0,0,255 w1000000 fill none"} << QStringList{"1:100"};
    // Without a stroke a width of 0 is allowed. The two fills differ: #00000000 is a fill that is
    // fully clear, while "none" is no fill, and reading keeps them apart.
    QTest::newRow("no stroke, width 0, leading zeros")
        << OneKey3("paths 2\nstyle none 0 #00000000\npath 1\n0 0\nstyle none 004.5 none\npath 1\n0 0\n")
        << QStringList{"L@0: stroke 0,0,0,0 w0 fill 0,0,0,0", "L@0: stroke 0,0,0,0 w4500 fill none"}
        << QStringList{"1:100"};
    QTest::newRow("a path without a style line has the default")
        << OneKey3("paths 1\npath 1\n0 0\n") << QStringList{"L@0: stroke 0,0,0,255 w4000 fill none"}
        << QStringList{"1:100"};
    // Either look line may be missing, and the value then falls back to visible and 100. The
    // layers hold no keyframes, so the list of styles is empty.
    QTest::newRow("visible and opacity")
        << Animation3("rate 24\nlayers 3\nlayer A\nflag 1\nvisible 0\nopacity 0\nframes 0\nkeys 0\n"
                      "layer B\nflag 0\nopacity 100\nframes 0\nkeys 0\n"
                      "layer C\nflag 0\nvisible 1\nframes 0\nkeys 0\n")
        << QStringList{} << QStringList{"0:0", "1:100", "1:100"};
    // There are no layer lines here, so the drawing goes into the bottom layer of a new document,
    // and its style is listed under レイヤー1.
    QTest::newRow("a drawing of version 3")
        << QByteArray("nimlo-drawing 3\npaths 1\nstyle #102030 7 none\npath 1\n5 6\nend\n")
        << QStringList{"レイヤー1@0: stroke 16,32,48,255 w7000 fill none"} << fiveLayers;
  }

  void readsVersion3() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, styles);
    QFETCH(QStringList, looks);
    CAnimation read = Sentinel();
    const FileResult result = CAnimationFormat::Parse(text.toStdString(), read);
    QCOMPARE(result.error, FileError::None);
    QCOMPARE(KeyFrameStyles(read), styles);
    QCOMPARE(Looks(read), looks);
  }

  // Every malformed line of version 3 is refused as malformed at its line,
  // whatever else the file holds, and changes nothing.
  void refusesBadVersion3Lines_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("line");
    // Puts the tested line between "paths 1" and its path, in a file that is otherwise complete,
    // so that nothing else can cause the refusal.
    const auto style = [](const QByteArray& line) { return OneKey3("paths 1\n" + line + "\npath 1\n0 0\n"); };
    // The style line is line 10 of OneKey3.
    QTest::newRow("bad hex") << style("style #00gg00 4 none") << 10LL;
    QTest::newRow("7 hex digits") << style("style #1234567 4 none") << 10LL;
    // Only 6 or 8 hex digits are accepted, so lengths on either side of both are tried.
    QTest::newRow("5 hex digits") << style("style #12345 4 none") << 10LL;
    QTest::newRow("9 hex digits") << style("style #123456789 4 none") << 10LL;
    // The count of six characters is right here, so this fails only if each one is checked; a
    // number parser that allows a sign would let it through.
    QTest::newRow("a sign among the digits") << style("style #-1ffff 4 none") << 10LL;
    QTest::newRow("no hash") << style("style 000000 4 none") << 10LL;
    QTest::newRow("a colour name") << style("style red 4 none") << 10LL;
    QTest::newRow("none in capitals") << style("style NONE 4 none") << 10LL;
    // A width has at most three fraction digits, as it is kept in thousandths. A fourth is refused
    // rather than rounded.
    QTest::newRow("width with 4 fraction digits") << style("style #000000 4.0001 none") << 10LL;
    QTest::newRow("width 1000.001") << style("style #000000 1000.001 none") << 10LL;
    QTest::newRow("width 1001") << style("style #000000 1001 none") << 10LL;
    // One thousandth below the smallest width for a stroke, just as 1000.001 above is one
    // thousandth over the largest.
    QTest::newRow("width below a quarter") << style("style #000000 0.249 none") << 10LL;
    QTest::newRow("negative width") << style("style #000000 -4 none") << 10LL;
    QTest::newRow("width NaN") << style("style #000000 NaN none") << 10LL;
    QTest::newRow("width inf") << style("style #000000 inf none") << 10LL;
    // The value would be 4, but only plain decimals with digits on both sides of the point are
    // accepted. The same text must not depend on which number parser reads it.
    QTest::newRow("width with an exponent") << style("style #000000 4e0 none") << 10LL;
    QTest::newRow("width without a whole part") << style("style #000000 .5 none") << 10LL;
    QTest::newRow("width without a fraction") << style("style #000000 4. none") << 10LL;
    QTest::newRow("width with a comma") << style("style #000000 4,5 none") << 10LL;
    QTest::newRow("width beyond 64 bits") << style("style #000000 99999999999999999999999 none") << 10LL;
    QTest::newRow("no fields") << style("style") << 10LL;
    QTest::newRow("stroke only") << style("style #000000") << 10LL;
    QTest::newRow("no fill") << style("style #000000 4") << 10LL;
    QTest::newRow("trailing junk") << style("style #000000 4 none closed x") << 10LL;
    QTest::newRow("a fourth field other than closed") << style("style #000000 4 none open") << 10LL;
    QTest::newRow("closed in capitals") << style("style #000000 4 none Closed") << 10LL;
    QTest::newRow("the keyword glued to the stroke") << style("style#000000 4 none") << 10LL;
    QTest::newRow("duplicate style lines") << style("style #000000 4 none\nstyle #000000 4 none") << 11LL;
    QTest::newRow("a style line without a path")
        << OneKey3("paths 1\npath 1\n0 0\nstyle #000000 4 none\n") << 12LL;
    QTest::newRow("a style line before the next key")
        << Animation3("rate 24\nlayers 1\nlayer L\nflag 0\nframes 2\nkeys 2\nkey 0\npaths 0\n"
                      "style #000000 4 none\nkey 1\npaths 0\n") << 10LL;
    QTest::newRow("a style line before the paths line")
        << OneKey3("style #000000 4 none\npaths 1\npath 1\n0 0\n") << 9LL;
    // The same line is accepted in version 3. In version 2 it is an error and not skipped, so that
    // styles are not lost without notice.
    QTest::newRow("a style line in version 2")
        << Animation("rate 24\nlayers 1\nlayer L\nflag 0\nframes 1\nkeys 1\nkey 0\npaths 1\n"
                     "style #000000 4 none\npath 1\n0 0\n") << 10LL;
    QTest::newRow("a style line in version 1")
        << QByteArray("nimlo-drawing 1\npaths 1\nstyle #000000 4 none\npath 1\n0 0\nend\n") << 3LL;
    QTest::newRow("a bad style line in a drawing of version 3")
        << QByteArray("nimlo-drawing 3\npaths 1\nstyle #zz0000 4 none\npath 1\n0 0\nend\n") << 3LL;
    // No frames and no keyframes make a valid layer, which leaves the look lines as the only thing
    // that can be wrong.
    const auto look = [](const QByteArray& lines) {
      return Animation3("rate 24\nlayers 1\nlayer L\nflag 0\n" + lines + "frames 0\nkeys 0\n");
    };
    // The first look line is line 6.
    QTest::newRow("visible 2") << look("visible 2\n") << 6LL;
    QTest::newRow("visible -1") << look("visible -1\n") << 6LL;
    QTest::newRow("visible as a word") << look("visible yes\n") << 6LL;
    QTest::newRow("visible without a value") << look("visible\n") << 6LL;
    QTest::newRow("opacity 101") << look("opacity 101\n") << 6LL;
    QTest::newRow("opacity -1") << look("opacity -1\n") << 6LL;
    QTest::newRow("opacity with a fraction") << look("opacity 50.5\n") << 6LL;
    QTest::newRow("opacity with a per cent sign") << look("opacity 50%\n") << 6LL;
    QTest::newRow("opacity beyond 64 bits") << look("opacity 99999999999999999999999\n") << 6LL;
    QTest::newRow("opacity with junk after it") << look("opacity 50 50\n") << 6LL;
    QTest::newRow("duplicate visible lines") << look("visible 0\nvisible 0\n") << 7LL;
    QTest::newRow("opacity before visible") << look("opacity 50\nvisible 0\n") << 7LL;
    QTest::newRow("visible before the flag")
        << Animation3("rate 24\nlayers 1\nlayer L\nvisible 0\nflag 0\nframes 0\nkeys 0\n") << 5LL;
    QTest::newRow("visible after the frames")
        << Animation3("rate 24\nlayers 1\nlayer L\nflag 0\nframes 0\nvisible 0\nkeys 0\n") << 7LL;
    QTest::newRow("visible in version 2")
        << Animation("rate 24\nlayers 1\nlayer L\nflag 0\nvisible 0\nframes 0\nkeys 0\n") << 6LL;
  }

  void refusesBadVersion3Lines() {
    QFETCH(QByteArray, text);
    QFETCH(qint64, line);
    CAnimation animation = Sentinel();
    const FileResult result = CAnimationFormat::Parse(text.toStdString(), animation);
    QCOMPARE(result.error, FileError::Malformed);
    QCOMPARE(result.line, line);
    // The caller's animation must still be the sentinel, with its rate, even where earlier lines
    // of the text were read without error.
    QCOMPARE(Describe(animation), Describe(Sentinel()));
    QCOMPARE(animation.GetFrameRate(), 7);
  }

  // A drawing of the first version, or no bytes at all, opens as a new
  // document with the drawing in the bottom layer's first keyframe.
  void readsVersion1AsANewDocument_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::vector<CBezierPath>>("drawing");
    // An empty file counts as an empty drawing and not as one that is cut short.
    QTest::newRow("zero bytes") << QByteArray() << std::vector<CBezierPath>{};
    QTest::newRow("no paths") << QByteArray("nimlo-drawing 1\npaths 0\nend\n") << std::vector<CBezierPath>{};
    QTest::newRow("two paths, CR LF")
        << QByteArray("nimlo-drawing 1\r\npaths 2\r\npath 1\r\n5 6\r\npath 4\r\n0 0\r\n1 -1\r\n2 1\r\n3 0\r\nend\r\n")
        << std::vector<CBezierPath>{CBezierPath(CPoint{5, 6}), fixtures::Segment(0)};
  }

  void readsVersion1AsANewDocument() {
    QFETCH(QByteArray, text);
    QFETCH(std::vector<CBezierPath>, drawing);
    CAnimation read = Sentinel();
    QCOMPARE(CAnimationFormat::Parse(text.toStdString(), read).error, FileError::None);
    // Passed as a copy, since the drawing is needed again below to check the geometry directly and
    // not only against another result of FromDrawing.
    const CAnimation expected = CAnimation::FromDrawing(drawing);
    QCOMPARE(Describe(read), Describe(expected));
    QCOMPARE(KeyFramePoints(read), KeyFramePoints(expected));
    QCOMPARE(read.GetFrameRate(), 24);
    // Row 4 is the bottom of the five layers. The pointer can be followed even when the drawing
    // has no paths, because frame 0 is a keyframe there too.
    QCOMPARE(fixtures::PointsOf(*read.DrawingAt(4, 0)), fixtures::PointsOf(drawing));
  }

  void readsLenientlyWhereVersion1Does() {
    // Blanks and tabs around fields, mixed line ends and leading zeros are all accepted. The name
    // loses the blanks around it but keeps the two inside, and two frames with a keyframe on the
    // second read as ".0".
    const QByteArray text = "nimlo-drawing\t2 \r\nrate  30\nlayers 1\n  layer \tname with  blanks \t\r\n"
                            "flag 1\nframes 002\nkeys 1\nkey 1\npaths 0\nend\n";
    CAnimation read = Sentinel();
    QCOMPARE(CAnimationFormat::Parse(text.toStdString(), read).error, FileError::None);
    QCOMPARE(Describe(read), QStringList({"name with  blanks:1:.0"}));
    QCOMPARE(read.GetFrameRate(), 30);
  }

  // Every refused text names the error, the line and the offending value,
  // and leaves the caller's animation as it was.
  void refusesBadText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<CAnimationFormat::Limits>("limits");
    QTest::addColumn<FileError>("error");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<qint64>("value");
    // Used where a number in the file is too large for 64 bits and the reported value stops at the
    // largest one.
    constexpr qint64 kHuge = std::numeric_limits<qint64>::max();
    const CAnimationFormat::Limits real;
    const CAnimationFormat::Limits small = SmallLimits();
    const QByteArray rate = "rate 24\n";
    const QByteArray oneLayer = rate + "layers 1\n";
    const QByteArray twoLayers = rate + "layers 2\n";

    // The header is judged first, so what follows it does not matter, and the version found is
    // reported as the value.
    QTest::newRow("a newer version") << QByteArray("nimlo-drawing 5\nwhatever") << real << FileError::NewerVersion << 1LL << 5LL;
    // Nothing in a file of another kind can be pointed at, so line and value are both 0.
    QTest::newRow("not a drawing") << QByteArray("nimlo-picture 2\n") << real << FileError::NotADrawing << 0LL << 0LL;
    QTest::newRow("no rate line") << Animation("layers 1\n") << real << FileError::Malformed << 2LL << 0LL;
    QTest::newRow("rate 0") << Animation("rate 0\n") << real << FileError::BadFrameRate << 2LL << 0LL;
    QTest::newRow("rate 121") << Animation("rate 121\n") << real << FileError::BadFrameRate << 2LL << 121LL;
    // This is 2 to the power of 32 plus 24. If the number were cut to 32 bits before the range
    // check, it would pass as a rate of 24.
    QTest::newRow("rate that wraps to 24 in 32 bits")
        << Animation("rate 4294967320\n") << real << FileError::BadFrameRate << 2LL << 4294967320LL;
    QTest::newRow("rate with a fraction") << Animation("rate 23.976\n") << real << FileError::Malformed << 2LL << 0LL;
    QTest::newRow("no layers") << Animation(rate + "layers 0\n") << real << FileError::Malformed << 3LL << 0LL;
    QTest::newRow("too many layers") << Animation(rate + "layers 1001\n") << real << FileError::TooManyLayers << 3LL << 1001LL;
    // A count of digits only is still a number, so this is reported as too many layers and not as
    // malformed.
    QTest::newRow("layers beyond 64 bits")
        << Animation(rate + "layers 99999999999999999999\n") << real << FileError::TooManyLayers << 3LL << kHuge;
    QTest::newRow("fewer layers than stated")
        << Animation(twoLayers + Layer("1", EmptyKeys({0}))) << real << FileError::Malformed << 10LL << 0LL;
    QTest::newRow("a layer without a name") << Animation(oneLayer + "layer \n") << real << FileError::Malformed << 4LL << 0LL;
    QTest::newRow("a name glued to the keyword") << Animation(oneLayer + "layerL\n") << real << FileError::Malformed << 4LL << 0LL;
    // The literal is split because a hex escape takes as many hex digits as follow it, and the b
    // would otherwise become part of it. The rows below do the same.
    QTest::newRow("a control character in a name")
        << Animation(oneLayer + "layer a\x01" "b\n") << real << FileError::Malformed << 4LL << 0LL;
    // C1 controls are two bytes of UTF-8 each, so a check of single bytes misses them.
    QTest::newRow("U+0080 in a name")
        << Animation(oneLayer + "layer a\xc2\x80" "b\n") << real << FileError::Malformed << 4LL << 0LL;
    QTest::newRow("U+0085 (next line) in a name")
        << Animation(oneLayer + "layer a\xc2\x85" "b\n") << real << FileError::Malformed << 4LL << 0LL;
    QTest::newRow("U+009F at the end of a name")
        << Animation(oneLayer + "layer ab\xc2\x9f\n") << real << FileError::Malformed << 4LL << 0LL;
    QTest::newRow("a name that is not UTF-8")
        << Animation(oneLayer + "layer caf\xe9\n") << real << FileError::Malformed << 4LL << 0LL;
    QTest::newRow("a name too long")
        << Animation(oneLayer + "layer " + QByteArray(257, 'x') + "\n") << real << FileError::Malformed << 4LL << 0LL;
    QTest::newRow("flag 2") << Animation(oneLayer + "layer L\nflag 2\n") << real << FileError::Malformed << 5LL << 0LL;
    // The count is refused on its own line, before any keyframe is read, and it is reported as the
    // value.
    QTest::newRow("too many frames")
        << Animation(oneLayer + Layer("100001", "")) << real << FileError::TooManyFrames << 6LL << 100001LL;
    QTest::newRow("frames beyond the given limit")
        << Animation(oneLayer + Layer("11", "")) << small << FileError::TooManyFrames << 6LL << 11LL;
    // A keyframe needs a frame of its own, so one frame cannot hold two, and the "keys" line is
    // already wrong.
    QTest::newRow("more keys than frames") << Animation(oneLayer + Layer("1", "keys 2\n")) << real << FileError::Malformed << 7LL << 0LL;
    QTest::newRow("keys out of order")
        << Animation(oneLayer + Layer("3", "keys 2\nkey 1\npaths 0\nkey 0\n")) << real << FileError::Malformed << 10LL << 0LL;
    QTest::newRow("the same key twice")
        << Animation(oneLayer + Layer("3", "keys 2\nkey 1\npaths 0\nkey 1\n")) << real << FileError::Malformed << 10LL << 0LL;
    // Three frames are numbered 0 to 2, so 3 is the first number past the end.
    QTest::newRow("a key past the layer's end")
        << Animation(oneLayer + Layer("3", "keys 1\nkey 3\n")) << real << FileError::Malformed << 8LL << 0LL;
    QTest::newRow("a negative key") << Animation(oneLayer + Layer("3", "keys 1\nkey -1\n")) << real << FileError::Malformed << 8LL << 0LL;
    QTest::newRow("keyframes over the file's limit")
        << Animation(twoLayers + Layer("3", EmptyKeys({0, 1})) + Layer("3", EmptyKeys({0, 1})))
        << small << FileError::TooManyKeyFrames << 15LL << 4LL;
    QTest::newRow("paths over one drawing's limit")
        << Animation(oneLayer + Layer("1", "keys 1\nkey 0\npaths 100001\n")) << real << FileError::TooManyPaths << 9LL << 100001LL;
    QTest::newRow("paths over the file's limit")
        << Animation(oneLayer + Layer("2", "keys 2\nkey 0\npaths 2\npath 1\n0 0\npath 1\n0 0\nkey 1\npaths 2\n"))
        << small << FileError::TooManyPaths << 15LL << 4LL;
    QTest::newRow("points over the file's limit")
        << Animation(oneLayer + Layer("2", "keys 2\nkey 0\npaths 1\npath 4\n0 0\n0 0\n0 0\n0 0\nkey 1\npaths 1\npath 4\n"))
        << small << FileError::TooManyPointsInAll << 17LL << 8LL;
    QTest::newRow("points over the file's limit in a version-1 file")
        << QByteArray("nimlo-drawing 1\npaths 2\npath 4\n0 0\n0 0\n0 0\n0 0\npath 4\n")
        << small << FileError::TooManyPointsInAll << 8LL << 8LL;
    // A path is a single point or a chain of curve segments, and two points make neither. The
    // count itself is the value.
    QTest::newRow("a bad point count in a keyframe")
        << Animation(oneLayer + Layer("1", "keys 1\nkey 0\npaths 1\npath 2\n")) << real << FileError::BadPointCount << 10LL << 2LL;
    QTest::newRow("a coordinate out of range")
        << Animation(oneLayer + Layer("1", "keys 1\nkey 0\npaths 1\npath 1\n0 1000000001\n"))
        << real << FileError::CoordinateOutOfRange << 11LL << 1000000001LL;
    QTest::newRow("cut short inside a keyframe")
        << QByteArray("nimlo-drawing 2\nrate 24\nlayers 1\nlayer L\nflag 0\nframes 1\nkeys 1\nkey 0\npaths 1\npath 1\n3 4")
        << real << FileError::Truncated << 11LL << 0LL;
    QTest::newRow("cut short after a layer")
        << QByteArray("nimlo-drawing 2\n" + oneLayer + Layer("1", EmptyKeys({0}))) << real << FileError::Truncated << 10LL << 0LL;
    QTest::newRow("anything after the end")
        << Animation(oneLayer + Layer("1", EmptyKeys({0}))) + "\n" << real << FileError::Malformed << 11LL << 0LL;
  }

  void refusesBadText() {
    QFETCH(QByteArray, text);
    QFETCH(CAnimationFormat::Limits, limits);
    QFETCH(FileError, error);
    QFETCH(qint64, line);
    QFETCH(qint64, value);
    CAnimation animation = Sentinel();
    const FileResult result = CAnimationFormat::Parse(text.toStdString(), animation, limits);
    QCOMPARE(result.error, error);
    QCOMPARE(result.line, line);
    QCOMPARE(result.value, value);
    // Compared with a fresh sentinel, so that a partly filled animation would show.
    QCOMPARE(Describe(animation), Describe(Sentinel()));
    QCOMPARE(animation.GetFrameRate(), 7);
  }

  // The writer refuses what the reader would refuse, so every file written
  // opens again; nothing is written then.
  void refusesToWriteWhatCannotBeRead_data() {
    QTest::addColumn<CAnimation>("animation");
    QTest::addColumn<CAnimationFormat::Limits>("limits");
    QTest::addColumn<FileError>("error");
    QTest::addColumn<qint64>("value");
    const CAnimationFormat::Limits real;
    const CAnimationFormat::Limits small = SmallLimits();
    QTest::newRow("no layers") << CAnimation() << real << FileError::Malformed << 0LL;
    CAnimation badName;
    // A layer can be built and added with such a name, so the writer has to check names itself.
    badName.AppendLayer(CLayer("tab\tinside"));
    QTest::newRow("a name that cannot be read back") << badName << real << FileError::Malformed << 0LL;
    CAnimation c1Name;
    // A control character that takes two bytes in UTF-8, so checking single bytes for ASCII
    // controls would miss it.
    c1Name.AppendLayer(CLayer("next\u0085line"));
    QTest::newRow("a C1 control in a name") << c1Name << real << FileError::Malformed << 0LL;
    CAnimation badPath = CAnimation::NewDocument();
    badPath.GetLayer(0).SetKeyFrame(0, {CBezierPath::FromPoints({{0, 0}, {1, 1}})});
    QTest::newRow("a path of two points") << badPath << real << FileError::BadPointCount << 2LL;
    // A new document has 5 layers, over the small limit of 2.
    QTest::newRow("more layers than allowed") << CAnimation::NewDocument() << small << FileError::TooManyLayers << 5LL;
    CAnimation keys;
    keys.AppendLayer(LayerFrom("0000"));
    QTest::newRow("more keyframes than allowed") << keys << small << FileError::TooManyKeyFrames << 4LL;
    CAnimation frames;
    // One keyframe and ten continuing frames make 11, one more than the small limit. There is a
    // single keyframe, so no other limit is reached.
    frames.AppendLayer(LayerFrom("0----------"));
    QTest::newRow("more frames than allowed") << frames << small << FileError::TooManyFrames << 11LL;
    CAnimation points;
    points.AppendLayer(LayerFrom("0-"));
    // Two segments of four points make 8, over the limit of 5, while the 2 paths and 2 keyframes
    // stay within their limits of 3.
    points.GetLayer(0).SetKeyFrame(1, {fixtures::Segment(0), fixtures::Segment(1)});
    QTest::newRow("more points than allowed") << points << small << FileError::TooManyPointsInAll << 8LL;
    // In thousandths: a negative width, two below the smallest of 250, with 249 right beside it,
    // and one just over the largest of 1000000.
    for (const std::int32_t width : {-1000, 1, 249, 1000001}) {
      CAnimation badWidth = CAnimation::NewDocument();
      // The stroke has a colour, which matters because a path without a stroke may have a width of
      // 0.
      const PathStyle style{Rgba::Black(), width, std::nullopt, false};
      badWidth.GetLayer(2).SetKeyFrame(0, {CBezierPath::FromPoints({{0, 0}}, style)});
      // Builds the row name from the width, so that each of the four rows can be told apart in the
      // output.
      QTest::addRow("a stroke width of %d thousandths", width) << badWidth << real << FileError::Malformed << 0LL;
    }
  }

  void refusesToWriteWhatCannotBeRead() {
    QFETCH(CAnimation, animation);
    QFETCH(CAnimationFormat::Limits, limits);
    QFETCH(FileError, error);
    QFETCH(qint64, value);
    std::string text = "untouched";
    const FileResult result = CAnimationFormat::Format(animation, text, limits);
    QCOMPARE(result.error, error);
    // The writer has no input line to point at, so the line is 0 for each refusal.
    QCOMPARE(result.line, 0);
    QCOMPARE(result.value, value);
    // The output string is left alone on failure, so the caller does not find half a file in it.
    QCOMPARE(text, std::string("untouched"));
  }
  // A tween is written on its keyframe's line, in version 4; its easing
  // reads back as written.
  void writesTheDocumentedVersion4Text() {
    CAnimation animation;
    // Keyframes are at 0, 3 and 5. The one at 5 is the last, has no tween, and its line stays as
    // in the lower versions.
    CLayer layer = fixtures::LayerFrom("a--b-c");
    QVERIFY(layer.SetTween(0, Easing{Easing::Kind::EaseInOut}));
    // The handles are given as x1, y1, x2, y2. The y values may leave the range from 0 to 1, as
    // here, while x may not.
    QVERIFY(layer.SetTween(3, Easing::Custom(0.25, -0.5, 1, 1.125)));
    QVERIFY(animation.AppendLayer(std::move(layer)));
    std::string text;
    QVERIFY(CAnimationFormat::Format(animation, text).Ok());
    // The points show how LayerFrom tags a drawing: x is the character code, so a, b and c are 97,
    // 98 and 99. Handles are written without needless zeros, so 1 stays 1.
    QCOMPARE(QByteArray::fromStdString(text),
             QByteArray("nimlo-drawing 4\nrate 24\nlayers 1\nlayer L\nflag 0\nframes 6\nkeys 3\n"
                        "key 0 tween ease-in-out\npaths 1\npath 1\n97 0\n"
                        "key 3 tween cubic 0.25 -0.5 1 1.125\npaths 1\npath 1\n98 0\n"
                        "key 5\npaths 1\npath 1\n99 0\nend\n"));
  }

  void roundTripsTweens_data() {
    QTest::addColumn<Easing>("easing");
    QTest::newRow("linear") << Easing{};
    QTest::newRow("ease-in") << Easing{Easing::Kind::EaseIn};
    QTest::newRow("ease-out") << Easing{Easing::Kind::EaseOut};
    QTest::newRow("ease-in-out") << Easing{Easing::Kind::EaseInOut};
    QTest::newRow("cubic") << Easing::Custom(0.42, 0, 0.58, 1);
    // Close to the ends of the ranges, with six fraction digits: x from 0 to 1 and y from -10 to
    // 10. Such small values must be written as plain decimals, since the reader refuses an
    // exponent.
    QTest::newRow("cubic millionths") << Easing::Custom(0.000001, -9.999999, 0.999999, 10);
    // The text holds at most six fraction digits, so these come back equal only if Custom has
    // already reduced them to that precision. The last one is too small for it and becomes zero.
    QTest::newRow("cubic rounded") << Easing::Custom(0.1234567, 1.0 / 3.0, 2.0 / 3.0, -0.0000004);
  }
  void roundTripsTweens() {
    QFETCH(Easing, easing);
    CAnimation animation;
    CLayer layer = fixtures::LayerFrom("a--b");
    QVERIFY(layer.SetTween(0, easing));
    QVERIFY(animation.AppendLayer(std::move(layer)));
    // Asked separately from the text, so that the question and the header that is written cannot
    // drift apart.
    QVERIFY(CAnimationFormat::NeedsVersion4(animation));
    std::string text;
    QVERIFY(CAnimationFormat::Format(animation, text).Ok());
    CAnimation read = Sentinel();
    QVERIFY(CAnimationFormat::Parse(text, read).Ok());
    QCOMPARE(read.GetLayer(0).GetTweens().size(), std::size_t{1});
    // Compares the easing read with the one that was set, so any loss on the way through the text
    // would fail here.
    QCOMPARE(read.GetLayer(0).GetTweens().at(0), easing);
    std::string again;
    QVERIFY(CAnimationFormat::Format(read, again).Ok());
    // Writing what was read must give the same text again, so that opening and saving a file does
    // not change it.
    QCOMPARE(again, text);
  }

  // Without a tween nothing needs version 4: the text stays as before.
  void noTweenWritesNoVersion4() {
    CAnimation animation;
    QVERIFY(animation.AppendLayer(fixtures::LayerFrom("a--b")));
    QVERIFY(!CAnimationFormat::NeedsVersion4(animation));
    std::string text;
    QVERIFY(CAnimationFormat::Format(animation, text).Ok());
    QVERIFY(text.starts_with("nimlo-drawing 2\n"));
  }

  // A drawing's text of version 4 reads as one of version 3.
  void readsADrawingOfVersion4() {
    CAnimation animation = Sentinel();
    QVERIFY(CAnimationFormat::Parse("nimlo-drawing 4\npaths 1\npath 1\n3 4\nend\n", animation).Ok());
    // The bottom layer is looked up by the count, as a bare drawing opens in the last row of a new
    // document.
    QCOMPARE(animation.GetLayer(animation.GetLayerCount() - 1).DrawingAt(0)->front().m_points.front(),
             (CPoint{3, 4}));
  }

  void refusesBadTweenSuffixes_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("line");
    // There are keyframes at 0 and 3, so the first one has another to run to and may carry a
    // tween. Only the suffix, or the version in the header, is then left to be wrong.
    const auto keys = [](const QByteArray& first, int version = 4) {
      return "nimlo-drawing " + QByteArray::number(version) + "\nrate 24\nlayers 1\nlayer L\nflag 0\nframes 4\n"
             "keys 2\nkey " + first + "\npaths 0\nkey 3\npaths 0\nend\n";
    };
    // The first key line is line 8.
    QTest::newRow("a tween in version 3") << keys("0 tween linear", 3) << 8LL;
    QTest::newRow("a tween in version 2") << keys("0 tween linear", 2) << 8LL;
    QTest::newRow("no easing") << keys("0 tween") << 8LL;
    QTest::newRow("unknown easing") << keys("0 tween bounce") << 8LL;
    QTest::newRow("easing in capitals") << keys("0 tween Linear") << 8LL;
    QTest::newRow("another word than tween") << keys("0 tweens linear") << 8LL;
    QTest::newRow("junk after the easing") << keys("0 tween linear x") << 8LL;
    // Handles belong to "cubic" alone; after a named easing they count as junk, even though these
    // four would be valid.
    QTest::newRow("handles for a named easing") << keys("0 tween ease-in 0 0 1 1") << 8LL;
    QTest::newRow("three handles") << keys("0 tween cubic 0 0 1") << 8LL;
    QTest::newRow("five handles") << keys("0 tween cubic 0 0 1 1 1") << 8LL;
    // The x handles have to stay from 0 to 1, while y may reach 10 either way, so 1.5 is refused
    // as an x although it would do as a y.
    QTest::newRow("x1 above 1") << keys("0 tween cubic 1.5 0 1 1") << 8LL;
    QTest::newRow("x2 below 0") << keys("0 tween cubic 0 0 -0.1 1") << 8LL;
    QTest::newRow("y beyond 10") << keys("0 tween cubic 0 10.5 1 1") << 8LL;
    QTest::newRow("handle NaN") << keys("0 tween cubic 0 nan 1 1") << 8LL;
    QTest::newRow("handle inf") << keys("0 tween cubic 0 inf 1 1") << 8LL;
    // As with stroke widths, plain decimals are required: 1e0 is refused although it means 1.
    QTest::newRow("handle with an exponent") << keys("0 tween cubic 0 1e0 1 1") << 8LL;
    // A seventh fraction digit is refused rather than rounded, so what is read is exactly what
    // stands in the file.
    QTest::newRow("handle with 7 fraction digits") << keys("0 tween cubic 0.1234567 0 1 1") << 8LL;
    QTest::newRow("handle without a whole part") << keys("0 tween cubic .5 0 1 1") << 8LL;
    QTest::newRow("handle with a plus") << keys("0 tween cubic +0.5 0 1 1") << 8LL;
    QTest::newRow("handle with a comma") << keys("0 tween cubic 0,5 0 1 1") << 8LL;
    QTest::newRow("a negative frame") << keys("-1 tween linear") << 8LL;
    QTest::newRow("no frame") << keys("tween linear") << 8LL;
    // Written out in full because the helper adds a second keyframe. Here the keyframe at 0 is the
    // only one, and a tween with no keyframe after it is refused.
    QTest::newRow("the last keyframe") << QByteArray("nimlo-drawing 4\nrate 24\nlayers 1\nlayer L\nflag 0\n"
                                                     "frames 4\nkeys 1\nkey 0 tween linear\npaths 0\nend\n")
                                       << 8LL;
  }
  void refusesBadTweenSuffixes() {
    QFETCH(QByteArray, text);
    QFETCH(qint64, line);
    CAnimation animation = Sentinel();
    const FileResult result = CAnimationFormat::Parse(text.toStdString(), animation);
    QCOMPARE(result.error, FileError::Malformed);
    QCOMPARE(result.line, line);
    // The first key line comes after the rate and the layer were read, and none of that may have
    // reached the caller's animation.
    QCOMPARE(Describe(animation), Describe(Sentinel()));
  }

  void refusesToWriteHandlesItCannotRead() {
    CAnimation animation;
    CLayer layer = fixtures::LayerFrom("a--b");
    // Filling the fields directly goes past Custom, and SetTween accepts the result. An x of 2.0
    // would be refused on reading, so the writer has to stop it.
    QVERIFY(layer.SetTween(0, Easing{Easing::Kind::Custom, 2.0, 0.0, 1.0, 1.0}));
    QVERIFY(animation.AppendLayer(std::move(layer)));
    std::string text = "untouched";
    QCOMPARE(CAnimationFormat::Format(animation, text).error, FileError::Malformed);
    QCOMPARE(text, std::string("untouched"));
  }
};

// As in the model's tests, this runs without a display, and the generated .moc code is included
// below for the class defined in this file.
QTEST_GUILESS_MAIN(TestAnimationFormat)
#include "TestAnimationFormat.moc"
