/*
 * Checks how the text of an animation is read and written where the frame rate, the stage size and
 * the background colour are concerned. Small texts, put together from a version, some header lines
 * and a fixed layer block, go through CAnimationFormat::Parse into an animation that already holds
 * other settings, so that both a reset to defaults and a refusal without side effects can be seen.
 * The writing tests go the other way: they set up a document, compare the start of its formatted
 * text, then parse that text back. Settings are compared as one string that a helper builds from
 * the animation.
 */
#include <QtTest>

#include <string>

#include "AnimationFixtures.h"
#include "model/CAnimationFormat.h"

// Test columns carry their values in a QVariant, which needs the enum known to Qt's type system.
// The macro has to stand at global scope, before the first addColumn or QFETCH that names the
// type.
Q_DECLARE_METATYPE(FileError)

namespace {

// One layer of one frame whose single keyframe holds no paths. It follows the header lines under
// test, so a reading that ends without error shows that the header stopped exactly where "layers"
// begins.
constexpr std::string_view kOneLayer = "layers 1\nlayer L\nflag 0\nframes 1\nkeys 1\nkey 0\npaths 0\n";

// A file of the given version whose lines before the layers are head.
std::string File(int version, const std::string& head) {
  return "nimlo-drawing " + std::to_string(version) + "\n" + head + std::string(kOneLayer) + "end\n";
}

// A document unlike any the tests read, to see that a refused file leaves it alone.
CAnimation Sentinel() {
  // It is the combination that is unlike the others: one row below also reads a 640 by 480 stage,
  // but not with this rate and colour. Make yields an optional that is dereferenced unchecked, so
  // the rate here has to be a valid one.
  CAnimation animation;
  animation.AppendLayer(fixtures::LayerFrom("a-", "sentinel"));
  animation.SetRate(*FrameRate::Make(25, 2));
  animation.SetStage({640, 480, Rgba{1, 2, 3, 255}});
  return animation;
}

// Gives for example "24/1 1280x720 255,255,255". Alpha and the layers are left out, so a test that
// cares about layers has to look at them separately.
QString Described(const CAnimation& animation) {
  const Stage& stage = animation.GetStage();
  const Rgba& colour = stage.background;
  return QStringLiteral("%1/%2 %3x%4 %5,%6,%7")
      .arg(animation.GetRate().Numerator())
      .arg(animation.GetRate().Denominator())
      .arg(stage.width)
      .arg(stage.height)
      .arg(colour.r)
      .arg(colour.g)
      .arg(colour.b);
}

}  // namespace

// Qt Test runs each slot once per row of the slot with the same name plus "_data". A row's values
// must follow the order and the exact types of its addColumn calls.
class TestStageFormat : public QObject {
  Q_OBJECT

 private slots:
  void readsRateStageAndBackground_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("read");
    // A bare literal streamed into a row becomes a QString, which suits the "read" column; the
    // head is a QByteArray column and needs the explicit conversion. The size and colour expected
    // here are the defaults for lines that are absent.
    QTest::newRow("a whole rate only") << QByteArray("rate 30\n") << "30/1 1280x720 255,255,255";
    QTest::newRow("a broadcast rate") << QByteArray("rate 24000/1001\n") << "24000/1001 1280x720 255,255,255";
    QTest::newRow("a fraction reduced") << QByteArray("rate 48/2\n") << "24/1 1280x720 255,255,255";
    QTest::newRow("a stage") << QByteArray("rate 24\nstage 1920 1080\n") << "24/1 1920x1080 255,255,255";
    QTest::newRow("the smallest stage") << QByteArray("rate 24\nstage 1 1\n") << "24/1 1x1 255,255,255";
    QTest::newRow("the largest stage") << QByteArray("rate 24\nstage 16384 16384\n") << "24/1 16384x16384 255,255,255";
    // Digits of both cases are accepted: 1a is 26, 2B is 43 and 3c is 60.
    QTest::newRow("a background") << QByteArray("rate 24\nbackground #1a2B3c\n") << "24/1 1280x720 26,43,60";
    QTest::newRow("everything") << QByteArray("rate 30000/1001\nstage 640 480\nbackground #000000\n")
                                << "30000/1001 640x480 0,0,0";
  }

  void readsRateStageAndBackground() {
    QFETCH(QByteArray, head);
    QFETCH(QString, read);
    // Starting from other settings matters for the rows that omit lines: their defaults must come
    // from the parse, since a value merely left alone would show as 640x480 or 1,2,3.
    CAnimation animation = Sentinel();
    const FileResult result = CAnimationFormat::Parse(File(4, head.toStdString()), animation);
    QCOMPARE(result.error, FileError::None);
    QCOMPARE(Described(animation), read);
  }

  // Each refused text names its line and leaves the animation as it was.
  void refusesHostileLines_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<FileError>("error");
    // Lines count from 1, the version line included. The LL literals in the rows match qint64, as
    // a plain int would not have the column's type.
    QTest::addColumn<qint64>("line");
    QTest::addColumn<qint64>("value");
    const FileError malformed = FileError::Malformed;
    // A rate that is well formed but not allowed gets this error, with the whole part of the rate
    // as its value: 121 gives 121 and 1/2 gives 0. Text that can't be read as a rate is malformed
    // and reports 0.
    const FileError badRate = FileError::BadFrameRate;
    QTest::newRow("rate 0") << 4 << QByteArray("rate 0\n") << badRate << 2LL << 0LL;
    QTest::newRow("rate 121") << 4 << QByteArray("rate 121\n") << badRate << 2LL << 121LL;
    QTest::newRow("rate 0/5") << 4 << QByteArray("rate 0/5\n") << badRate << 2LL << 0LL;
    QTest::newRow("rate below one") << 4 << QByteArray("rate 1/2\n") << badRate << 2LL << 0LL;
    QTest::newRow("rate above 120") << 4 << QByteArray("rate 1000/1\n") << badRate << 2LL << 1000LL;
    // The quotient is about 29.97, well inside the allowed range, so it is the size of the terms
    // that gets this one refused; the value is still its whole part, 29.
    QTest::newRow("rate of a huge denominator") << 4 << QByteArray("rate 1000000/33367\n") << badRate << 2LL << 29LL;
    QTest::newRow("rate 1/0") << 4 << QByteArray("rate 1/0\n") << malformed << 2LL << 0LL;
    QTest::newRow("rate negative") << 4 << QByteArray("rate -24\n") << malformed << 2LL << 0LL;
    QTest::newRow("rate negative denominator") << 4 << QByteArray("rate 24/-1\n") << malformed << 2LL << 0LL;
    QTest::newRow("rate NaN") << 4 << QByteArray("rate NaN\n") << malformed << 2LL << 0LL;
    QTest::newRow("rate decimal") << 4 << QByteArray("rate 23.976\n") << malformed << 2LL << 0LL;
    QTest::newRow("rate of two slashes") << 4 << QByteArray("rate 24000/1001/3\n") << malformed << 2LL << 0LL;
    QTest::newRow("rate without a denominator") << 4 << QByteArray("rate 24/\n") << malformed << 2LL << 0LL;
    QTest::newRow("rate with blanks in it") << 4 << QByteArray("rate 24000 / 1001\n") << malformed << 2LL << 0LL;
    // The same line is accepted in version 4. In an older version the fraction is a syntax error,
    // not a bad rate.
    QTest::newRow("a fraction in version 3") << 3 << QByteArray("rate 24000/1001\n") << malformed << 2LL << 0LL;
    QTest::newRow("stage 0 wide") << 4 << QByteArray("rate 24\nstage 0 720\n") << malformed << 3LL << 0LL;
    QTest::newRow("stage negative") << 4 << QByteArray("rate 24\nstage 1280 -720\n") << malformed << 3LL << 0LL;
    QTest::newRow("stage over the limit") << 4 << QByteArray("rate 24\nstage 16385 720\n") << malformed << 3LL << 0LL;
    // Twenty digits don't fit in 64 bits, so the number has to be refused while it is read and not
    // wrap into something that passes the limit.
    QTest::newRow("stage beyond 64 bits")
        << 4 << QByteArray("rate 24\nstage 99999999999999999999 720\n") << malformed << 3LL << 0LL;
    QTest::newRow("stage of one side") << 4 << QByteArray("rate 24\nstage 1280\n") << malformed << 3LL << 0LL;
    QTest::newRow("stage of three sides") << 4 << QByteArray("rate 24\nstage 1 2 3\n") << malformed << 3LL << 0LL;
    QTest::newRow("stage in fractions") << 4 << QByteArray("rate 24\nstage 12.5 720\n") << malformed << 3LL << 0LL;
    // The order is fixed, stage before background, and the line reported is that of the late stage
    // line, not of the background.
    QTest::newRow("stage after the background")
        << 4 << QByteArray("rate 24\nbackground #ffffff\nstage 640 480\n") << malformed << 4LL << 0LL;
    QTest::newRow("stage twice") << 4 << QByteArray("rate 24\nstage 640 480\nstage 640 480\n") << malformed << 4LL
                                 << 0LL;
    QTest::newRow("stage in version 3") << 3 << QByteArray("rate 24\nstage 640 480\n") << malformed << 3LL << 0LL;
    QTest::newRow("background with alpha") << 4 << QByteArray("rate 24\nbackground #ffffff80\n") << malformed << 3LL
                                           << 0LL;
    QTest::newRow("background none") << 4 << QByteArray("rate 24\nbackground none\n") << malformed << 3LL << 0LL;
    QTest::newRow("background short") << 4 << QByteArray("rate 24\nbackground #fff\n") << malformed << 3LL << 0LL;
    QTest::newRow("background not hex") << 4 << QByteArray("rate 24\nbackground #ggffff\n") << malformed << 3LL
                                        << 0LL;
    QTest::newRow("background without a colour") << 4 << QByteArray("rate 24\nbackground\n") << malformed << 3LL
                                                 << 0LL;
    QTest::newRow("background in version 2") << 2 << QByteArray("rate 24\nbackground #000000\n") << malformed << 3LL
                                             << 0LL;
  }

  void refusesHostileLines() {
    QFETCH(int, version);
    QFETCH(QByteArray, head);
    QFETCH(FileError, error);
    QFETCH(qint64, line);
    QFETCH(qint64, value);
    CAnimation animation = Sentinel();
    // Taken before the parse, to compare with afterwards.
    const QString before = Described(animation);
    const FileResult result = CAnimationFormat::Parse(File(version, head.toStdString()), animation);
    QCOMPARE(result.error, error);
    QCOMPARE(result.line, line);
    QCOMPARE(result.value, value);
    QCOMPARE(Described(animation), before);
    // The string above knows nothing of layers, so the layer's name shows that these were not
    // replaced either.
    QCOMPARE(animation.GetLayer(0).GetName(), std::string("sentinel"));
  }

  // Only what needs version 4 raises the version, and a new document's
  // settings write no line of their own.
  void writesOnlyWhatIsNeeded_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<uint>("background");  // 0xrrggbb
    // The expected start runs up to the word "layers", which proves that no further setting line
    // stands between the last one listed and the layers.
    QTest::addColumn<QByteArray>("head");
    const uint white = 0xFFFFFFu;
    QTest::newRow("a new document") << "24" << 1280 << 720 << white << QByteArray("nimlo-drawing 2\nrate 24\nlayers");
    QTest::newRow("another whole rate") << "30" << 1280 << 720 << white
                                        << QByteArray("nimlo-drawing 2\nrate 30\nlayers");
    // The decimal text stands for the exact fraction 24000/1001, and it is the fraction that gets
    // written.
    QTest::newRow("a broadcast rate") << "23.976" << 1280 << 720 << white
                                      << QByteArray("nimlo-drawing 4\nrate 24000/1001\nlayers");
    QTest::newRow("a stage") << "24" << 1920 << 1080 << white
                             << QByteArray("nimlo-drawing 4\nrate 24\nstage 1920 1080\nlayers");
    // A stage line holds both sides, so the unchanged width is written too.
    QTest::newRow("one side changed") << "24" << 1280 << 1080 << white
                                      << QByteArray("nimlo-drawing 4\nrate 24\nstage 1280 1080\nlayers");
    QTest::newRow("a background") << "24" << 1280 << 720 << 0x1A2B3Cu
                                  << QByteArray("nimlo-drawing 4\nrate 24\nbackground #1a2b3c\nlayers");
    QTest::newRow("everything") << "29.97" << 640 << 480 << 0u
                                << QByteArray("nimlo-drawing 4\nrate 30000/1001\nstage 640 480\nbackground #000000\nlayers");
  }

  void writesOnlyWhatIsNeeded() {
    QFETCH(QString, rate);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(uint, background);
    QFETCH(QByteArray, head);
    CAnimation animation = CAnimation::NewDocument();
    animation.SetRate(*FrameRate::Parse(rate.toStdString()));
    // The casts keep the low eight bits: 0x1A2B3C shifted by 8 is 0x1A2B, of which 0x2B remains as
    // green.
    const Rgba colour{static_cast<std::uint8_t>(background >> 16), static_cast<std::uint8_t>(background >> 8),
                      static_cast<std::uint8_t>(background), 255};
    QVERIFY(animation.SetStage({width, height, colour}));
    std::string text;
    QCOMPARE(CAnimationFormat::Format(animation, text).error, FileError::None);
    QCOMPARE(QByteArray::fromStdString(text.substr(0, static_cast<std::size_t>(head.size()))), head);
    // Reading back into other settings shows that what was left unwritten returns as the default.
    CAnimation read = Sentinel();
    QCOMPARE(CAnimationFormat::Parse(text, read).error, FileError::None);
    QCOMPARE(Described(read), Described(animation));
  }

  // A drawing's text of version 4 is a drawing, as one of version 3 is.
  void readsDrawingOfVersion4() {
    // A drawing's text has neither rate nor layers, so the parse has to supply a whole document
    // around it: five layers and the settings of a new one.
    CAnimation animation = Sentinel();
    const FileResult result = CAnimationFormat::Parse("nimlo-drawing 4\npaths 1\npath 1\n3 4\nend\n", animation);
    QCOMPARE(result.error, FileError::None);
    QCOMPARE(animation.GetLayerCount(), 5);
    QCOMPARE(Described(animation), Described(CAnimation::NewDocument()));
  }

  // Sides from 1 to 16384 are valid, both ends included, and the background has to be opaque.
  void stageRefusesInvalidSizes_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<bool>("valid");
    QTest::newRow("smallest") << 1 << 1 << 255 << true;
    QTest::newRow("largest") << 16384 << 16384 << 255 << true;
    QTest::newRow("zero wide") << 0 << 720 << 255 << false;
    QTest::newRow("zero high") << 1280 << 0 << 255 << false;
    QTest::newRow("negative") << -1280 << 720 << 255 << false;
    QTest::newRow("too wide") << 16385 << 720 << 255 << false;
    QTest::newRow("translucent background") << 1280 << 720 << 128 << false;
  }

  void stageRefusesInvalidSizes() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, alpha);
    QFETCH(bool, valid);
    CAnimation animation = CAnimation::NewDocument();
    const Stage stage{width, height, Rgba{0, 0, 0, static_cast<std::uint8_t>(alpha)}};
    QCOMPARE(animation.SetStage(stage), valid);
    // The black background differs from the white of a new document, so a refused stage that was
    // stored all the same would compare equal and fail here.
    QCOMPARE(animation.GetStage() == stage, valid);
  }
};

// Nothing here needs an application object, so none is created. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(TestStageFormat)
#include "TestStageFormat.moc"
