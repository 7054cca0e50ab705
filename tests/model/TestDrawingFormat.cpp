/*
 * Checks the text form of drawings in both directions: CDrawingFormat::Format turns a list of
 * paths into text, and CDrawingFormat::Parse turns text back into paths. Both answer with a
 * FileResult holding an error, a line and a value. Valid lists go through Format and then Parse
 * and must come back equal, while hand-written texts, good and broken, go to Parse alone. Qt Test
 * runs a slot once for each row of the _data slot of the same name, so the rows hold the cases and
 * the slot holds the shared checks. A refused call must leave its output argument as it was.
 */
#include <QtTest>

#include <limits>
#include <string>
#include <vector>

#include "DrawingFixtures.h"
#include "StyleFixtures.h"
#include "model/CDrawingFormat.h"

// QTest::addColumn and QFETCH pass values through Qt's meta-type system, so types used as columns
// are declared here. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(FileError)
Q_DECLARE_METATYPE(std::vector<CBezierPath>)

using fixtures::PointsOf;

namespace {

// Narrowed to 32 bits so that it can stand in the braces of a CPoint without a narrowing error.
// The limit leaves room above it, so kMax + 1 is still a valid int32.
constexpr std::int32_t kMax = static_cast<std::int32_t>(CDrawingFormat::kMaxCoordinate);
// The value Parse reports for a number too large for 64 bits: it stays at this maximum instead of
// wrapping round.
constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
// The literal is split because a hex escape takes in all hex digits that follow, and the E would
// count as one. It also holds NUL bytes, so its length must come from sizeof, less one for the
// closing NUL, and not from a string length.
constexpr char kGarbage[] = "\x7f" "ELF\x02\x01\x00\x00\xff\xfe\n\x00\x01";

// A file of the given body lines between the header and the end line.
QByteArray Drawing(const QByteArray& body) { return "nimlo-drawing 1\n" + body + "end\n"; }

// Put into the output list before Parse runs, to tell a replaced list from an untouched one. With
// an empty list at the start, a Parse that did nothing would pass the rows that expect no paths.
std::vector<CBezierPath> Sentinel() { return {fixtures::Segment(100)}; }

}  // namespace

class TestDrawingFormat : public QObject {
  Q_OBJECT

 private slots:
  // The written form is what other versions and people read, so it is pinned
  // down exactly here.
  void writesTheDocumentedText() {
    const std::vector<CBezierPath> paths{CBezierPath::FromPoints({{0, 0}, {10, -5}, {20, 5}, {30, 0}}),
                                         CBezierPath(CPoint{-7, 8})};
    std::string text;
    QVERIFY(CDrawingFormat::Format(paths, text).Ok());
    // The number after "path" counts points, not segments: one segment gives 4, a lone point gives
    // 1. Both paths have the default style, so the text is of version 1 and has no style lines.
    QCOMPARE(QByteArray::fromStdString(text), QByteArray("nimlo-drawing 1\n"
                                                         "paths 2\n"
                                                         "path 4\n"
                                                         "0 0\n"
                                                         "10 -5\n"
                                                         "20 5\n"
                                                         "30 0\n"
                                                         "path 1\n"
                                                         "-7 8\n"
                                                         "end\n"));
  }

  void roundTrip_data() {
    QTest::addColumn<std::vector<CBezierPath>>("paths");
    QTest::newRow("empty drawing") << std::vector<CBezierPath>{};
    QTest::newRow("one-point path") << std::vector<CBezierPath>{CBezierPath(CPoint{3, 4})};
    QTest::newRow("many segments at the coordinate limits") << std::vector<CBezierPath>{fixtures::ManySegments(2000, kMax)};
    QTest::newRow("several paths in order")
        << std::vector<CBezierPath>{fixtures::Segment(0), fixtures::ManySegments(5, 17), fixtures::Segment(-40)};
  }

  void roundTrip() {
    QFETCH(std::vector<CBezierPath>, paths);
    std::string text;
    QVERIFY(CDrawingFormat::Format(paths, text).Ok());
    // Parse must replace the list, not append to it: for the empty drawing the sentinel path has
    // to be gone afterwards.
    std::vector<CBezierPath> read = Sentinel();
    const FileResult result = CDrawingFormat::Parse(text, read);
    QCOMPARE(result.error, FileError::None);
    QCOMPARE(PointsOf(read), PointsOf(paths));
  }

  // The paths' text (the clipboard's) is of version 1 while every path has
  // the default style, and of version 3 with style lines once one has not;
  // either reads back with its styles.
  void stylesNeedVersion3_data() {
    QTest::addColumn<std::vector<CBezierPath>>("paths");
    QTest::addColumn<QByteArray>("header");
    using namespace style_fixtures;
    QTest::newRow("default styles") << std::vector<CBezierPath>{fixtures::Segment(0), CBezierPath(CPoint{1, 2})}
                                    << QByteArray("nimlo-drawing 1\n");
    QTest::newRow("red fill, closed") << std::vector<CBezierPath>{CBezierPath::FromPoints({{1, 2}}, kRedFilledClosed)}
                                      << QByteArray("nimlo-drawing 3\n");
    // Default paths stand before, between and after styled ones, so a style carried over from one
    // path to the next on reading would show up in the comparison.
    QTest::newRow("styled among default paths")
        << std::vector<CBezierPath>{fixtures::Segment(0), CBezierPath::FromPoints({{1, 2}}, kTranslucent),
                                    CBezierPath::FromPoints({{3, 4}}, kNoStroke), fixtures::Segment(9),
                                    CBezierPath::FromPoints({{5, 6}}, kClearRedStroke)}
        << QByteArray("nimlo-drawing 3\n");
  }

  void stylesNeedVersion3() {
    QFETCH(std::vector<CBezierPath>, paths);
    QFETCH(QByteArray, header);
    std::string text;
    QVERIFY(CDrawingFormat::Format(paths, text).Ok());
    // The expected header ends in its newline, so the whole first line is compared and a version
    // such as 30 would not pass for 3.
    QVERIFY2(QByteArray::fromStdString(text).startsWith(header), text.c_str());
    std::vector<CBezierPath> read = Sentinel();
    QCOMPARE(CDrawingFormat::Parse(text, read).error, FileError::None);
    QCOMPARE(PointsOf(read), PointsOf(paths));
    QCOMPARE(style_fixtures::StylesOf(read), style_fixtures::StylesOf(paths));
  }

  void reads_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::vector<CBezierPath>>("expected");
    // An empty text needs no header and reads as a drawing without paths. A text that merely
    // starts with a blank line is refused, as refuses_data shows.
    QTest::newRow("zero bytes, as earlier versions wrote") << QByteArray() << std::vector<CBezierPath>{};
    QTest::newRow("no paths") << Drawing("paths 0\n") << std::vector<CBezierPath>{};
    QTest::newRow("lines ending in CR LF")
        << QByteArray("nimlo-drawing 1\r\npaths 1\r\npath 1\r\n5 6\r\nend\r\n")
        << std::vector<CBezierPath>{CBezierPath(CPoint{5, 6})};
    // Fields may be parted by any run of blanks and tabs, and these may also stand before the
    // first field and after the last, the header and end lines included.
    QTest::newRow("blanks and tabs around fields")
        << QByteArray("  nimlo-drawing\t1 \npaths   1\n\tpath 1\n 5\t\t6  \nend \n")
        << std::vector<CBezierPath>{CBezierPath(CPoint{5, 6})};
    // The limits are inclusive: 1000000000 is read, while refuses_data has 1000000001 refused.
    QTest::newRow("coordinates at the limits")
        << Drawing("paths 1\npath 1\n-1000000000 1000000000\n")
        << std::vector<CBezierPath>{CBezierPath(CPoint{-kMax, kMax})};
  }

  void reads() {
    QFETCH(QByteArray, text);
    QFETCH(std::vector<CBezierPath>, expected);
    std::vector<CBezierPath> read = Sentinel();
    const FileResult result = CDrawingFormat::Parse(text.toStdString(), read);
    QCOMPARE(result.error, FileError::None);
    QCOMPARE(PointsOf(read), PointsOf(expected));
  }

  // The path limit is inclusive too. This is the accepted side of the boundary; the refused side
  // is "paths 100001" in refuses_data.
  void readsTheMostPathsAllowed() {
    QByteArray body = "paths " + QByteArray::number(CDrawingFormat::kMaxPaths) + "\n";
    for (std::int64_t i = 0; i < CDrawingFormat::kMaxPaths; ++i) body += "path 1\n1 2\n";
    std::vector<CBezierPath> read;
    QCOMPARE(CDrawingFormat::Parse(Drawing(body).toStdString(), read).error, FileError::None);
    QCOMPARE(static_cast<std::int64_t>(read.size()), CDrawingFormat::kMaxPaths);
  }

  // Each broken text is refused with its own reason and where it was found,
  // and the paths given to the reader stay exactly as they were.
  void refuses_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<FileError>("error");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<qint64>("value");

    QTest::newRow("binary garbage") << QByteArray(kGarbage, sizeof kGarbage - 1)
                                    << FileError::NotADrawing << 0LL << 0LL;
    QTest::newRow("some other text") << QByteArray("hello world\n") << FileError::NotADrawing << 0LL << 0LL;
    QTest::newRow("format name in another case") << QByteArray("NIMLO-DRAWING 1\npaths 0\nend\n")
                                                 << FileError::NotADrawing << 0LL << 0LL;
    QTest::newRow("blank first line") << "\n" + Drawing("paths 0\n") << FileError::NotADrawing << 0LL << 0LL;
    // Version 2 is refused as newer although Parse reads drawings of version 3, so the accepted
    // versions are not a plain "up to" range.
    QTest::newRow("newer version") << QByteArray("nimlo-drawing 2\npaths 0\nend\n") << FileError::NewerVersion << 1LL
                                   << 2LL;
    // An animation's text is told apart by its version, so that it is not
    // taken for a broken drawing.
    QTest::newRow("an animation of version 3")
        << QByteArray("nimlo-drawing 3\nrate 24\nlayers 1\nlayer L\nflag 0\nframes 0\nkeys 0\nend\n")
        << FileError::NewerVersion << 1LL << 3LL;
    QTest::newRow("a bad style line") << QByteArray("nimlo-drawing 3\npaths 1\nstyle #000000 4\npath 1\n0 0\nend\n")
                                      << FileError::Malformed << 3LL << 0LL;
    QTest::newRow("a style line in version 1") << Drawing("paths 1\nstyle #000000 4 none\npath 1\n0 0\n")
                                               << FileError::Malformed << 3LL << 0LL;
    // The version is judged before the rest of the header line, so the extra word does not turn
    // NewerVersion into Malformed.
    QTest::newRow("newer version laid out differently")
        << QByteArray("nimlo-drawing 7 compressed\n\x01\x02") << FileError::NewerVersion << 1LL << 7LL;
    // Zero is a number but no version, so it counts as Malformed and not as another version of the
    // format.
    QTest::newRow("version zero") << QByteArray("nimlo-drawing 0\npaths 0\nend\n") << FileError::Malformed << 1LL
                                  << 0LL;
    QTest::newRow("version is a word") << QByteArray("nimlo-drawing one\npaths 0\nend\n") << FileError::Malformed
                                       << 1LL << 0LL;
    QTest::newRow("version missing") << QByteArray("nimlo-drawing\npaths 0\nend\n") << FileError::Malformed << 1LL
                                     << 0LL;
    QTest::newRow("header cut short") << QByteArray("nimlo-drawing 1") << FileError::Truncated << 1LL << 0LL;
    QTest::newRow("header only") << QByteArray("nimlo-drawing 1\n") << FileError::Truncated << 2LL << 0LL;
    QTest::newRow("truncated inside a path") << QByteArray("nimlo-drawing 1\npaths 1\npath 4\n0 0\n1 1\n")
                                             << FileError::Truncated << 6LL << 0LL;
    // Without the newline, 34 could be the start of a longer number such as 345, so the point is
    // not accepted.
    QTest::newRow("truncated inside a number") << QByteArray("nimlo-drawing 1\npaths 1\npath 1\n12 34")
                                               << FileError::Truncated << 4LL << 0LL;
    QTest::newRow("end line missing") << QByteArray("nimlo-drawing 1\npaths 1\npath 1\n12 34\n")
                                      << FileError::Truncated << 5LL << 0LL;
    QTest::newRow("end line cut") << QByteArray("nimlo-drawing 1\npaths 0\nend") << FileError::Truncated << 3LL
                                  << 0LL;
    QTest::newRow("unknown keyword") << Drawing("lines 0\n") << FileError::Malformed << 2LL << 0LL;
    QTest::newRow("path count is a word") << Drawing("paths two\n") << FileError::Malformed << 2LL << 0LL;
    QTest::newRow("negative path count") << Drawing("paths -1\n") << FileError::Malformed << 2LL << 0LL;
    QTest::newRow("coordinate with a fraction") << Drawing("paths 1\npath 1\n1.5 2\n") << FileError::Malformed
                                                << 4LL << 0LL;
    QTest::newRow("coordinate is a word") << Drawing("paths 1\npath 1\nx 2\n") << FileError::Malformed << 4LL << 0LL;
    // A coordinate is an optional minus sign followed by digits. A plus sign, a fraction or a sign
    // without digits makes the line malformed.
    QTest::newRow("coordinate with a plus sign") << Drawing("paths 1\npath 1\n+1 2\n") << FileError::Malformed
                                                 << 4LL << 0LL;
    QTest::newRow("lone minus sign") << Drawing("paths 1\npath 1\n- 2\n") << FileError::Malformed << 4LL << 0LL;
    QTest::newRow("three values on a point") << Drawing("paths 1\npath 1\n1 2 3\n") << FileError::Malformed << 4LL
                                             << 0LL;
    QTest::newRow("one value on a point") << Drawing("paths 1\npath 1\n1\n") << FileError::Malformed << 4LL << 0LL;
    QTest::newRow("blank line between points") << Drawing("paths 1\npath 4\n0 0\n\n1 1\n2 2\n3 3\n")
                                               << FileError::Malformed << 5LL << 0LL;
    // The NUL is added as a char because a literal is read only up to its first NUL. If Parse
    // dropped the byte, the line would become "12 3" and pass as a valid point.
    QTest::newRow("NUL inside a number") << Drawing(QByteArray("paths 1\npath 1\n1") + '\0' + "2 3\n")
                                         << FileError::Malformed << 4LL << 0LL;
    // A path has 3n + 1 points: a first anchor, then three points for each segment, so 1, 4 and 7
    // fit and 5 does not. The error names the line with the count, although all five points follow
    // it.
    QTest::newRow("3n + 2 points") << Drawing("paths 1\npath 5\n0 0\n0 0\n0 0\n0 0\n0 0\n")
                                   << FileError::BadPointCount << 3LL << 5LL;
    QTest::newRow("3n points") << Drawing("paths 1\npath 3\n0 0\n0 0\n0 0\n") << FileError::BadPointCount << 3LL
                               << 3LL;
    QTest::newRow("empty path") << Drawing("paths 1\npath 0\n") << FileError::BadPointCount << 3LL << 0LL;
    // -2 is 3 * (-1) + 1 and so has the right form; it has to be refused for its sign.
    QTest::newRow("negative point count") << Drawing("paths 1\npath -2\n") << FileError::BadPointCount << 3LL
                                          << -2LL;
    QTest::newRow("x above the range") << Drawing("paths 1\npath 1\n1000000001 0\n")
                                       << FileError::CoordinateOutOfRange << 4LL << 1000000001LL;
    QTest::newRow("y below the range") << Drawing("paths 1\npath 1\n0 -1000000001\n")
                                       << FileError::CoordinateOutOfRange << 4LL << -1000000001LL;
    QTest::newRow("coordinate beyond 64 bits") << Drawing("paths 1\npath 1\n0 123456789012345678901234567890\n")
                                               << FileError::CoordinateOutOfRange << 4LL << qint64{kHuge};
    // The count is judged as soon as it is read: no path follows it here, yet the error is
    // TooManyPaths and not a missing path.
    QTest::newRow("one path more than allowed") << Drawing("paths 100001\n") << FileError::TooManyPaths << 2LL
                                                << 100001LL;
    QTest::newRow("huge path count") << Drawing("paths 99999999999999999999999\n") << FileError::TooManyPaths << 2LL
                                     << qint64{kHuge};
    // 1000003 is 3 * 333334 + 1, a valid form, so the size alone is at fault. The next smaller
    // count of that form, 1000000, passes this check in a row below.
    QTest::newRow("one point group more than allowed") << Drawing("paths 1\npath 1000003\n")
                                                       << FileError::TooManyPoints << 3LL << 1000003LL;
    // 4000000000 also has the form 3n + 1 but does not fit a signed 32-bit integer, so the count
    // must be held in a wider type and reported unchanged.
    QTest::newRow("huge point count") << Drawing("paths 1\npath 4000000000\n") << FileError::TooManyPoints << 3LL
                                      << 4000000000LL;
    QTest::newRow("allowed point count, points missing") << QByteArray("nimlo-drawing 1\npaths 1\npath 1000000\n")
                                                         << FileError::Truncated << 4LL << 0LL;
    QTest::newRow("fewer paths than stated") << Drawing("paths 2\npath 1\n0 0\n") << FileError::Malformed << 5LL
                                             << 0LL;
    QTest::newRow("more paths than stated") << Drawing("paths 1\npath 1\n0 0\npath 1\n0 0\n") << FileError::Malformed
                                            << 5LL << 0LL;
    QTest::newRow("text after the end line") << Drawing("paths 0\n") + "paths 1\n" << FileError::Malformed << 4LL
                                             << 0LL;
    QTest::newRow("empty line after the end line") << Drawing("paths 0\n") + "\n" << FileError::Malformed << 4LL
                                                   << 0LL;
  }

  void refuses() {
    QFETCH(QByteArray, text);
    QFETCH(FileError, error);
    QFETCH(qint64, line);
    QFETCH(qint64, value);
    std::vector<CBezierPath> read = Sentinel();
    // The length is passed along so that NUL bytes inside the text reach Parse instead of ending
    // the string.
    const FileResult result = CDrawingFormat::Parse(std::string(text.constData(), text.size()), read);
    QCOMPARE(result.error, error);
    QCOMPARE(qint64{result.line}, line);
    QCOMPARE(qint64{result.value}, value);
    // Some rows fail after whole points or paths have been read, so Parse may hand over its paths
    // only once the entire text has been accepted.
    QCOMPARE(PointsOf(read), PointsOf(Sentinel()));
  }

  // A drawing that could not be read back is not written at all.
  void refusesToWrite_data() {
    QTest::addColumn<std::vector<CBezierPath>>("paths");
    QTest::addColumn<FileError>("error");
    QTest::addColumn<qint64>("value");
    QTest::newRow("emptied path") << std::vector<CBezierPath>{CBezierPath::FromPoints({})}
                                  << FileError::BadPointCount << 0LL;
    QTest::newRow("3n + 2 points") << std::vector<CBezierPath>{CBezierPath::FromPoints({{0, 0}, {1, 1}})}
                                   << FileError::BadPointCount << 2LL;
    QTest::newRow("x above the range") << std::vector<CBezierPath>{CBezierPath(CPoint{kMax + 1, 0})}
                                       << FileError::CoordinateOutOfRange << qint64{kMax} + 1;
    // A valid path comes first, so the error is found after part of the drawing has already
    // passed, and the text must still stay untouched.
    QTest::newRow("smallest integer y")
        << std::vector<CBezierPath>{fixtures::Segment(0), CBezierPath(CPoint{0, std::numeric_limits<std::int32_t>::min()})}
        << FileError::CoordinateOutOfRange << qint64{std::numeric_limits<std::int32_t>::min()};
    // The paths are valid one-point paths; their number alone causes the refusal, and it is
    // returned as the value.
    QTest::newRow("one path more than allowed")
        << std::vector<CBezierPath>(static_cast<std::size_t>(CDrawingFormat::kMaxPaths + 1), CBezierPath(CPoint{}))
        << FileError::TooManyPaths << qint64{CDrawingFormat::kMaxPaths + 1};
    // 249 thousandths is just below a quarter. A style error carries no number, so the value is 0.
    QTest::newRow("a stroke narrower than a quarter")
        << std::vector<CBezierPath>{
               CBezierPath::FromPoints({{0, 0}}, PathStyle{Rgba::Black(), 249, std::nullopt, false})}
        << FileError::Malformed << 0LL;
  }

  void refusesToWrite() {
    QFETCH(std::vector<CBezierPath>, paths);
    QFETCH(FileError, error);
    QFETCH(qint64, value);
    std::string text = "untouched";
    const FileResult result = CDrawingFormat::Format(paths, text);
    QCOMPARE(result.error, error);
    // Nothing was read from a text, so there is no line to name and the line stays 0.
    QCOMPARE(qint64{result.line}, 0LL);
    QCOMPARE(qint64{result.value}, value);
    QCOMPARE(text, std::string("untouched"));
  }
};

// Creates a QCoreApplication without a GUI, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDrawingFormat)
#include "TestDrawingFormat.moc"
