// The property panes driven by their controls over a document: each change
// reaches the drawing and one undo puts it back; mixed styles show as
// mixed; the swatch palette and its settings; the information pane's lines.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <vector>

#include "../model/AnimationFixtures.h"
#include "app/CDocumentPane.h"
#include "app/CInfoPane.h"
#include "app/CLayerPane.h"
#include "app/CStylePane.h"
#include "app/CSwatchPalette.h"
#include "app/CStringTable.h"
#include "app/CSwatchPane.h"
#include "app/RgbaColours.h"
#include "model/CNimloStudioDoc.h"

using Styles = std::vector<PathStyle>;
using Colours = std::vector<Rgba>;
// Qt Test stores column values in QVariant, so a type used in addColumn and QFETCH has to be known
// to Qt's meta-type system. The macro specialises a Qt template and therefore stands at global
// scope, before the unnamed namespace begins.
Q_DECLARE_METATYPE(Styles)
Q_DECLARE_METATYPE(Colours)
Q_DECLARE_METATYPE(Qt::CheckState)
Q_DECLARE_METATYPE(std::optional<CPoint>)
Q_DECLARE_METATYPE(InfoFigures)

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
// The alpha of 128 makes the fourth byte show in texts: this colour reads "#00800080", red, green,
// blue, alpha, where an opaque one is written with six digits. The alpha comes last here, not
// first as in QColor's own #AARRGGBB names.
constexpr Rgba kHalfGreen{0, 128, 0, 128};

// One curve from (x, 10) to (x + 30, 10). Both ends lie at y 10 and the handles at y 20, so a box
// around selected anchors is flat; the information pane's test counts on that.
CBezierPath Segment(std::int32_t x, PathStyle style = {}) {
  return CBezierPath::FromPoints({{x, 10}, {x + 10, 20}, {x + 20, 20}, {x + 30, 10}}, style);
}

// A document whose edited drawing holds paths of these styles, laid in
// directly (the history starts empty), the given ones with a selected anchor.
void LayOut(CNimloStudioDoc& doc, const Styles& styles, const std::vector<std::int32_t>& selected) {
  // This starts the document afresh, so it has to come before the paths are laid in.
  doc.OnNewDocument();
  std::int32_t x = 0;
  // x grows before it is used: the first path starts at 100, the second at 200.
  for (const PathStyle& style : styles) doc.m_paths.push_back(Segment(x += 100, style));
  doc.BeginEdit();
  // The indices count the styles given, from 0, and must lie within them, as the access is
  // unchecked. Only anchor 0 is selected, which is enough for the style pane to treat the path as
  // selected.
  for (const std::int32_t index : selected) doc.m_paths[static_cast<std::size_t>(index)].m_selected = {0};
  doc.EndEdit();
}

// A pane attached to a document, as the frame attaches its panes.
template <class Pane>
struct Attached {
  // The arguments go on to the pane's constructor, which lets the swatch pane receive its palette.
  // The document is not among them; it reaches the pane through AddView.
  template <class... Args>
  explicit Attached(CNimloStudioDoc& doc, Args&&... args) : pane(std::forward<Args>(args)...) {
    // The order matters: OnInitialUpdate takes no document, so the pane must have been attached
    // before it fills its controls for the first time.
    doc.AddView(&pane);
    pane.OnInitialUpdate();
  }
  // Held by value, so the pane dies with this object. The tests declare the document first, which
  // means it outlives the pane attached to it.
  Pane pane;
};

// What a user does to enter a number: select what the box shows, type, Enter.
void TypeInto(QAbstractSpinBox* box, const QString& text) {
  // With everything selected the first key replaces the old number; otherwise the digits would be
  // added to it. Return finishes the entry, which is when the tests expect the document to change.
  box->selectAll();
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

// The same for an editable combo box. The keys go to its line edit, so a combo box without one
// would give a null pointer here.
void TypeInto(QComboBox* box, const QString& text) {
  box->setFocus();
  box->lineEdit()->selectAll();
  QTest::keyClicks(box->lineEdit(), text);
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
}

// A key held down: the press, then the presses the keyboard repeats.
void HoldKey(QWidget* widget, Qt::Key key, int repeats) {
  // The loop runs repeats + 1 times: 3 means four presses, 0 means a single plain one.
  for (int i = 0; i <= repeats; ++i) {
    // The last argument marks an automatic repeat. It is false for the first press only, and is
    // what lets a widget tell a held key from several separate presses.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), i > 0);
    QApplication::sendEvent(widget, &press);
  }
  // A single release ends the hold, so the next HoldKey counts as a new press.
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// Copies the styles in path order, so that one comparison covers the changed paths and the ones
// that must stay as they were.
std::vector<PathStyle> StylesOf(const CNimloStudioDoc& doc) {
  std::vector<PathStyle> styles;
  for (const CBezierPath& path : doc.m_paths) styles.push_back(path.m_style);
  return styles;
}

// Spells out a whole style. Widths are in thousandths of what the width box shows: 7500 is 7.50.
PathStyle With(Rgba stroke, std::int32_t widthMilli, std::optional<Rgba> fill, bool closed) {
  return PathStyle{stroke, widthMilli, fill, closed};
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row. The tests build their own document and
// panes, so they share no state and can run alone or in any order.
class TestPropertyPanes : public QObject {
  Q_OBJECT

 private slots:
  void widthTypedIsOneStepOfTheSelection() {
    CNimloStudioDoc doc;
    LayOut(doc, {PathStyle{}, PathStyle{}}, {1});
    Attached<CStylePane> style(doc);
    QCOMPARE(style.pane.WidthBox()->value(), 4.0);
    TypeInto(style.pane.WidthBox(), "7.5");
    // Only the second path was selected. 7.5 becomes 7500 there, while the first path keeps its
    // default style.
    QCOMPARE(StylesOf(doc), (Styles{PathStyle{}, With(Rgba::Black(), 7500, std::nullopt, false)}));
    QVERIFY(doc.IsModified());
    doc.OnEditUndo();
    QCOMPARE(StylesOf(doc), (Styles{PathStyle{}, PathStyle{}}));
    // Nothing is left after a single undo, which shows that typing three characters made one step
    // and that laying out the document made none.
    QVERIFY(!doc.CanUndo());
    // The pane follows the undo.
    QCOMPARE(style.pane.WidthBox()->value(), 4.0);
  }

  void typingSurvivesTheRefreshesBetweenKeys() {
    // The frame refreshes every pane after each key; what is being typed
    // must stay until it is finished.
    CNimloStudioDoc doc;
    LayOut(doc, {PathStyle{}}, {0});
    Attached<CStylePane> style(doc);
    Attached<CLayerPane> layer(doc);
    // The selection is made once, before the loop. Made again for each key, the 2 would replace
    // the 1 instead of following it.
    style.pane.WidthBox()->selectAll();
    layer.pane.NameEdit()->selectAll();
    for (const char key : {'1', '2'}) {
      QTest::keyClick(style.pane.WidthBox(), key);
      QTest::keyClick(layer.pane.NameEdit(), key);
      // Both panes refresh while their entries are half typed. A refresh that wrote the document's
      // value back would wipe out the 1 before the 2 arrives.
      style.pane.Refresh();
      layer.pane.Refresh();
    }
    QTest::keyClick(style.pane.WidthBox(), Qt::Key_Return);
    QTest::keyClick(layer.pane.NameEdit(), Qt::Key_Return);
    // 12 typed as a width is 12000 thousandths; the same keys in the other pane give the name
    // "12".
    QCOMPARE(doc.m_paths[0].m_style.widthMilli, 12000);
    QCOMPARE(doc.GetAnimation().GetLayer(doc.EditLayer()).GetName(), std::string("12"));
  }

  void heldArrowKeyIsOneStep() {
    CNimloStudioDoc doc;
    LayOut(doc, {PathStyle{}}, {0});
    Attached<CStylePane> style(doc);
    // One press and three repeats, four presses in all.
    HoldKey(style.pane.WidthBox(), Qt::Key_Up, 3);
    const std::int32_t held = doc.m_paths[0].m_style.widthMilli;
    // Starting from the default 4000, four presses of at least 1.0 reach 8000 or more. The exact
    // value is left open, and the later checks compare against what was actually reached.
    QVERIFY(held >= 8000);
    QCOMPARE(doc.History().UndoCount(), std::size_t{1});
    // A second press is a step of its own.
    HoldKey(style.pane.WidthBox(), Qt::Key_Up, 0);
    QVERIFY(doc.m_paths[0].m_style.widthMilli > held);
    QCOMPARE(doc.History().UndoCount(), std::size_t{2});
    doc.OnEditUndo();
    // The first undo goes back to where the long hold ended, not to some width passed on the way;
    // the second goes back to the default.
    QCOMPARE(doc.m_paths[0].m_style.widthMilli, held);
    doc.OnEditUndo();
    QCOMPARE(doc.m_paths[0].m_style.widthMilli, PathStyle::kDefaultWidth);
  }

  void coloursComeFromTheChooser() {
    CNimloStudioDoc doc;
    LayOut(doc, {PathStyle{}, PathStyle{}}, {0});
    Attached<CStylePane> style(doc);
    QList<QColor> offered;
    QColor answer = rgba_colours::ToQColor(kRed);
    // The chooser takes the place of a modal dialog, which would block the test. It captures by
    // reference, so changing answer below changes what the next click returns, and offered records
    // the colour each call started from.
    style.pane.SetColourChooser([&](const QColor& initial, const QString&) -> std::optional<QColor> {
      offered.append(initial);
      return answer;
    });
    QTest::mouseClick(style.pane.StrokeButton(), Qt::LeftButton);
    // value(0) gives an invalid colour when the chooser was never called, so the comparison fails
    // cleanly where at(0) would stop the program.
    QCOMPARE(offered.value(0), QColor(Qt::black));
    QCOMPARE(doc.m_paths[0].m_style.stroke, kRed);
    QCOMPARE(style.pane.StrokeButton()->text(), QString("#ff0000"));

    answer = rgba_colours::ToQColor(kHalfGreen);
    QTest::mouseClick(style.pane.FillButton(), Qt::LeftButton);
    QCOMPARE(doc.m_paths[0].m_style.fill, std::optional<Rgba>(kHalfGreen));
    // Choosing a fill colour for a path without a fill also turns the fill on, within the same
    // step: two undos are enough for the two choices.
    QCOMPARE(style.pane.FillCheck()->checkState(), Qt::Checked);
    QCOMPARE(style.pane.FillButton()->text(), QString("#00800080"));
    QCOMPARE(doc.m_paths[1].m_style, PathStyle{});

    doc.OnEditUndo();
    QCOMPARE(doc.m_paths[0].m_style.fill, std::optional<Rgba>());
    doc.OnEditUndo();
    QCOMPARE(doc.m_paths[0].m_style, PathStyle{});

    // A cancelled dialog changes nothing.
    style.pane.SetColourChooser([](const QColor&, const QString&) { return std::optional<QColor>(); });
    // The empty answer stands for Cancel. The history was emptied by the undos above, so even a
    // step that changed nothing would show up here.
    QTest::mouseClick(style.pane.StrokeButton(), Qt::LeftButton);
    QVERIFY(!doc.CanUndo());
  }

  void fillAndClosedBoxesToggle() {
    CNimloStudioDoc doc;
    LayOut(doc, {PathStyle{}}, {0});
    Attached<CStylePane> style(doc);
    QTest::mouseClick(style.pane.ClosedCheck(), Qt::LeftButton);
    QVERIFY(doc.m_paths[0].m_style.closed);
    QTest::mouseClick(style.pane.FillCheck(), Qt::LeftButton);
    QVERIFY(doc.m_paths[0].m_style.fill.has_value());
    QTest::mouseClick(style.pane.FillCheck(), Qt::LeftButton);
    QVERIFY(!doc.m_paths[0].m_style.fill.has_value());
    QCOMPARE(doc.History().UndoCount(), std::size_t{3});
    // The steps were closed, fill on, fill off. Two undos take back both fill steps and leave the
    // path closed; the third opens it again.
    doc.OnEditUndo();
    doc.OnEditUndo();
    QVERIFY(doc.m_paths[0].m_style.closed);
    doc.OnEditUndo();
    QCOMPARE(doc.m_paths[0].m_style, PathStyle{});
    QCOMPARE(style.pane.ClosedCheck()->checkState(), Qt::Unchecked);
  }

  void withNothingSelectedThePaneSetsTheStyleToCome() {
    CNimloStudioDoc doc;
    LayOut(doc, {PathStyle{}}, {});
    Attached<CStylePane> style(doc);
    TypeInto(style.pane.WidthBox(), "2");
    QTest::mouseClick(style.pane.ClosedCheck(), Qt::LeftButton);
    // The pane writes to the document's current style when no path is selected. The existing path
    // stays as it is, and since the drawing is unchanged there is no undo step and no modified
    // mark.
    QCOMPARE(doc.m_currentStyle, With(Rgba::Black(), 2000, std::nullopt, true));
    QCOMPARE(doc.m_paths[0].m_style, PathStyle{});
    QVERIFY(!doc.CanUndo());
    QVERIFY(!doc.IsModified());
    QCOMPARE(style.pane.WidthBox()->value(), 2.0);
  }

  void mixedFieldsShowAsMixed_data() {
    QTest::addColumn<Styles>("styles");
    QTest::addColumn<QString>("stroke");
    // Compared as text, because a mixed width shows a word where a number would stand.
    QTest::addColumn<QString>("width");
    QTest::addColumn<Qt::CheckState>("fill");
    QTest::addColumn<Qt::CheckState>("closed");
    QTest::newRow("alike") << Styles{PathStyle{}, PathStyle{}} << "#000000"
                           << "4.00" << Qt::Unchecked << Qt::Unchecked;
    QTest::newRow("widths") << Styles{PathStyle{}, With(Rgba::Black(), 250, std::nullopt, false)} << "#000000"
                            << "混在" << Qt::Unchecked << Qt::Unchecked;
    // Only the width agrees here. Fields are judged one by one: the stroke shows as mixed and both
    // boxes as partly checked, yet the width still reads 4.00.
    QTest::newRow("strokes, fill and no fill, closed and open")
        << Styles{PathStyle{}, With(kRed, PathStyle::kDefaultWidth, kRed, true)} << "混在"
        << "4.00" << Qt::PartiallyChecked << Qt::PartiallyChecked;
    // A width of 0 is a real value and must show as 0.00, not be taken for mixed or missing.
    QTest::newRow("all filled and closed") << Styles{With(kRed, 0, kRed, true), With(kRed, 0, kRed, true)} << "#ff0000"
                                           << "0.00" << Qt::Checked << Qt::Checked;
  }

  void mixedFieldsShowAsMixed() {
    QFETCH(Styles, styles);
    QFETCH(QString, stroke);
    QFETCH(QString, width);
    QFETCH(Qt::CheckState, fill);
    QFETCH(Qt::CheckState, closed);
    CNimloStudioDoc doc;
    // Both paths are selected, so both rows' styles count towards what the pane shows.
    LayOut(doc, styles, {0, 1});
    Attached<CStylePane> style(doc);
    QCOMPARE(style.pane.StrokeButton()->text(), stroke);
    QCOMPARE(style.pane.WidthBox()->text(), width);
    QCOMPARE(style.pane.FillCheck()->checkState(), fill);
    QCOMPARE(style.pane.ClosedCheck()->checkState(), closed);
  }

  void mixedWidthTakesTheNextWidthGiven() {
    CNimloStudioDoc doc;
    LayOut(doc, {PathStyle{}, With(Rgba::Black(), 1000, std::nullopt, false)}, {0, 1});
    Attached<CStylePane> style(doc);
    TypeInto(style.pane.WidthBox(), "3");
    QCOMPARE(doc.m_paths[0].m_style.widthMilli, 3000);
    QCOMPARE(doc.m_paths[1].m_style.widthMilli, 3000);
    // Once both paths share the new width, the box goes back to a number. The undo restores 4000
    // and 1000, and with them the mixed text.
    QCOMPARE(style.pane.WidthBox()->text(), QString("3.00"));
    doc.OnEditUndo();
    QCOMPARE(style.pane.WidthBox()->text(), QString("混在"));
  }

  void lockedLayerGreysTheStyleOfItsPaths() {
    CNimloStudioDoc doc;
    LayOut(doc, {PathStyle{}}, {0});
    // The flag is set before the pane is attached, so the very first update has to grey the
    // controls already. The layer pane's lock box sets this same flag.
    doc.SetLayerFlag(doc.EditLayer(), true, nullptr);
    Attached<CStylePane> style(doc);
    QVERIFY(!style.pane.WidthBox()->isEnabled());
  }

  void swatchClickSetsStrokeAndShiftClickFill() {
    CNimloStudioDoc doc;
    LayOut(doc, {PathStyle{}}, {0});
    CSwatchPalette palette;
    Attached<CSwatchPane> swatches(doc, palette);
    // The swatch is found by its colour, so the test holds whatever the order of the default set.
    // It relies on the buttons standing in the same order as the palette's colours.
    const auto red = static_cast<qsizetype>(std::find(palette.Colours().begin(), palette.Colours().end(), kRed) -
                                            palette.Colours().begin());
    // A palette without this red would give an index equal to its size, and this check stops the
    // test before at() is reached.
    QVERIFY(red < swatches.pane.Swatches().size());
    QToolButton* redSwatch = swatches.pane.Swatches().at(red);
    QTest::mouseClick(redSwatch, Qt::LeftButton);
    QCOMPARE(doc.m_paths[0].m_style.stroke, kRed);
    QCOMPARE(doc.m_paths[0].m_style.fill, std::optional<Rgba>());
    QTest::mouseClick(swatches.pane.Swatches().at(0), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(doc.m_paths[0].m_style.fill, std::optional<Rgba>(palette.Colours().at(0)));
    // Shift-click sets the fill alone; the stroke from the plain click before it remains.
    QCOMPARE(doc.m_paths[0].m_style.stroke, kRed);
    doc.OnEditUndo();
    QCOMPARE(doc.m_paths[0].m_style.fill, std::optional<Rgba>());
    doc.OnEditUndo();
    QCOMPARE(doc.m_paths[0].m_style, PathStyle{});
  }

  void swatchesAreAddedAndRemoved() {
    CNimloStudioDoc doc;
    // The selected path's stroke is the colour that the add button is expected to take. It is
    // translucent, so the alpha has to be kept too.
    LayOut(doc, {With(kHalfGreen, PathStyle::kDefaultWidth, std::nullopt, false)}, {0});
    CSwatchPalette palette;
    Attached<CSwatchPane> swatches(doc, palette);
    const qsizetype before = swatches.pane.Swatches().size();
    QTest::mouseClick(swatches.pane.AddButton(), Qt::LeftButton);
    QCOMPARE(palette.Colours().back(), kHalfGreen);
    QCOMPARE(swatches.pane.Swatches().size(), before + 1);
    // Already there: added once only.
    QTest::mouseClick(swatches.pane.AddButton(), Qt::LeftButton);
    QCOMPARE(swatches.pane.Swatches().size(), before + 1);

    QVERIFY(swatches.pane.RemoveButton()->isEnabled());
    QTest::mouseClick(swatches.pane.RemoveButton(), Qt::LeftButton);
    // Removing takes away the colour just added, which shows that adding it also made it the one
    // the remove button acts on. Nothing is chosen afterwards, hence the greyed button.
    QCOMPARE(palette.Colours(), CSwatchPalette::DefaultColours());
    QCOMPARE(swatches.pane.Swatches().size(), before);
    QVERIFY(!swatches.pane.RemoveButton()->isEnabled());
    // Adding and removing colours is no edit of the drawing.
    QVERIFY(!doc.CanUndo());
  }

  void paletteKeepsItsColoursInTheSettings_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<Colours>("expected");
    // An invalid variant means that the key is not written at all, see the test below.
    QTest::newRow("none stored: the default set") << QVariant() << CSwatchPalette::DefaultColours();
    QTest::newRow("stored colours, either case, with and without alpha")
        << QVariant(QStringList{"#FF0000", "#00800080"}) << Colours{kRed, kHalfGreen};
    // Left out are a colour name, five digits, digits that are not hexadecimal and a text without
    // the hash. "#ff0000ff" is the same opaque red as "#ff0000", so one colour remains.
    QTest::newRow("what is no colour is left out, and repeats")
        << QVariant(QStringList{"red", "#12345", "#ff0000", "#ff0000ff", "#gg0000", "ff0000"}) << Colours{kRed};
    // An empty list is a valid variant and is written, unlike the first row. It must not bring the
    // default set back.
    QTest::newRow("an empty palette stays empty") << QVariant(QStringList{}) << Colours{};
  }

  void paletteKeepsItsColoursInTheSettings() {
    QFETCH(QVariant, stored);
    QFETCH(Colours, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("settings.ini");
    {
      // The braces end the life of the settings object, whose destructor writes pending changes to
      // the file before it is opened again.
      QSettings settings(file, QSettings::IniFormat);
      if (stored.isValid()) settings.setValue("Swatches/Colours", stored);
    }
    CSwatchPalette palette;
    palette.Read(QSettings(file, QSettings::IniFormat));
    QCOMPARE(palette.Colours(), expected);
    {
      QSettings settings(file, QSettings::IniFormat);
      palette.Write(settings);
    }
    // A fresh palette starts with the default colours, so anything lost in writing, such as the
    // palette being empty, would show as a difference.
    CSwatchPalette reread;
    reread.Read(QSettings(file, QSettings::IniFormat));
    QCOMPARE(reread.Colours(), expected);
  }

  void paletteHoldsAtMostItsLimit() {
    CSwatchPalette palette;
    // The loop has no body: it adds until Add refuses. Changing only the red gives up to 256
    // different colours before the cast wraps round to 0.
    for (int i = 0; palette.Add(Rgba{static_cast<std::uint8_t>(i), 1, 2, 255}); ++i) {
    }
    QCOMPARE(palette.Colours().size(), CSwatchPalette::kMaxColours);
    // Indices count from 0, so kMaxColours is one past the last colour of a full palette and is
    // refused.
    QVERIFY(!palette.Remove(CSwatchPalette::kMaxColours));
    QVERIFY(palette.Remove(0));
    QCOMPARE(palette.Colours().size(), CSwatchPalette::kMaxColours - 1);
  }

  void layerPaneEditsTheEditedLayer() {
    CNimloStudioDoc doc;
    Attached<CLayerPane> layer(doc);
    // Kept from the start, so the later checks look at the same layer throughout.
    const std::int32_t edited = doc.EditLayer();
    QCOMPARE(layer.pane.NameEdit()->text(), QString("レイヤー1"));
    QCOMPARE(layer.pane.OpacityBox()->value(), 100);

    QTest::mouseClick(layer.pane.VisibleCheck(), Qt::LeftButton);
    QVERIFY(!doc.GetAnimation().GetLayer(edited).IsVisible());
    TypeInto(layer.pane.OpacityBox(), "40");
    QCOMPARE(doc.GetAnimation().GetLayer(edited).GetOpacity(), 40);
    QTest::mouseClick(layer.pane.LockCheck(), Qt::LeftButton);
    QVERIFY(doc.GetAnimation().GetLayer(edited).GetFlag());
    layer.pane.NameEdit()->selectAll();
    // keyClicks turns characters into key codes, which works for plain ASCII only. The Japanese
    // name is therefore sent as the text of a single key event.
    QTest::sendKeyEvent(QTest::Click, layer.pane.NameEdit(), Qt::Key_unknown, QString("背景"), Qt::NoModifier);
    QTest::keyClick(layer.pane.NameEdit(), Qt::Key_Return);
    QCOMPARE(doc.GetAnimation().GetLayer(edited).GetName(), std::string("背景"));
    // Visibility, opacity, lock and name, one step each. The name was changed after the lock was
    // set, so a locked layer can still be renamed. The undos below run in the reverse order.
    QCOMPARE(doc.History().UndoCount(), std::size_t{4});

    doc.OnEditUndo();
    QCOMPARE(layer.pane.NameEdit()->text(), QString("レイヤー1"));
    doc.OnEditUndo();
    QCOMPARE(layer.pane.LockCheck()->isChecked(), false);
    doc.OnEditUndo();
    QCOMPARE(layer.pane.OpacityBox()->value(), 100);
    doc.OnEditUndo();
    QVERIFY(doc.GetAnimation().GetLayer(edited).IsVisible());
    QVERIFY(layer.pane.VisibleCheck()->isChecked());
    QVERIFY(!doc.IsModified());
  }

  void layerNameNoLayerMayHaveIsDropped() {
    CNimloStudioDoc doc;
    Attached<CLayerPane> layer(doc);
    layer.pane.NameEdit()->selectAll();
    QTest::keyClicks(layer.pane.NameEdit(), "   ");
    QTest::keyClick(layer.pane.NameEdit(), Qt::Key_Return);
    QVERIFY(!doc.CanUndo());
    // A name of blanks only is refused: no step is made and the field returns to the layer's own
    // name.
    QCOMPARE(layer.pane.NameEdit()->text(), QString("レイヤー1"));
  }

  void layerPaneFollowsTheEditedCell() {
    CNimloStudioDoc doc;
    Attached<CLayerPane> layer(doc);
    doc.MoveEditCellTo({0, 0});
    // Layer 0 bears the number 5 while a new document starts on the layer numbered 1, so a layer's
    // index must not be read from its name.
    QCOMPARE(layer.pane.NameEdit()->text(), QString("レイヤー5"));
  }

  // The layer pane makes the tween through the edited cell, chooses its
  // easing and a custom curve's handles, each one step, and removes it; on
  // a layer's last keyframe the button is greyed with the reason shown.
  void layerPaneMakesAndEasesATween() {
    CNimloStudioDoc doc;
    // Six frames with keyframes at 0 and 4 on the last layer. Should setting the count fail, &&
    // skips the insertion and the edit reports failure.
    QVERIFY(doc.ApplyTimeLineEdit(
        [](CAnimation& a) { return a.SetFrameCount(6) && a.InsertKeyFrame(a.GetLayerCount() - 1, 4); }, -1));
    Attached<CLayerPane> layer(doc);
    // Frame 4 is the last keyframe, with nothing after it to tween towards. Frame 2, used next,
    // lies in the span from 0 to 4.
    doc.MoveEditCellTo({doc.EditLayer(), 4});
    QVERIFY(!layer.pane.TweenButton()->isEnabled());
    QVERIFY(!layer.pane.TweenReason()->text().isEmpty());
    doc.MoveEditCellTo({doc.EditLayer(), 2});
    QVERIFY(layer.pane.TweenButton()->isEnabled());
    QVERIFY(layer.pane.TweenReason()->text().isEmpty());
    QVERIFY(!layer.pane.EasingBox()->isEnabled());

    layer.pane.TweenButton()->click();
    QCOMPARE(doc.TweenAtEditCell(), std::optional<Easing>(Easing{}));
    QVERIFY(layer.pane.EasingBox()->isEnabled());
    QVERIFY(!layer.pane.HandleBox(0)->isEnabled());
    layer.pane.EasingBox()->setCurrentIndex(static_cast<int>(Easing::Kind::Custom));
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so
    // the test sends it by hand. The list's index is the same as the value of Easing::Kind.
    emit layer.pane.EasingBox()->activated(static_cast<int>(Easing::Kind::Custom));
    QCOMPARE(doc.TweenAtEditCell()->kind, Easing::Kind::Custom);
    QVERIFY(layer.pane.HandleBox(3)->isEnabled());
    TypeInto(layer.pane.HandleBox(1), "-0.5");
    // Only the second value was typed. The others, 0.42, 0.58 and 1, are what a new custom curve
    // starts with, and the second started at 0. A negative value is accepted here.
    QCOMPARE(doc.TweenAtEditCell(), std::optional<Easing>(Easing::Custom(0.42, -0.5, 0.58, 1)));

    doc.OnEditUndo();
    QCOMPARE(layer.pane.HandleBox(1)->value(), 0.0);
    // The same button removes the tween when the cell has one, and its text then offers to make
    // one again.
    layer.pane.TweenButton()->click();
    QVERIFY(!doc.TweenAtEditCell().has_value());
    QCOMPARE(layer.pane.TweenButton()->text(), CStringTable::Load(IDS_MENU_TIMELINE_MAKE_TWEEN));
  }

  void documentPaneSetsFrameCountAndRate() {
    CNimloStudioDoc doc;
    Attached<CDocumentPane> document(doc);
    QCOMPARE(document.pane.FrameCountBox()->value(), 1);
    QCOMPARE(document.pane.FrameRateBox()->currentText(), QString("24"));
    TypeInto(document.pane.FrameCountBox(), "10");
    // The new length applies to the layers alike: a keyframe at 0 and a dash for each of the nine
    // frames that hold it.
    for (const CLayer& layer : doc.GetAnimation().GetLayers())
      QCOMPARE(fixtures::Describe(layer), QString("0---------"));
    TypeInto(document.pane.FrameRateBox(), "12");
    QCOMPARE(doc.GetFrameRate(), 12);
    TypeInto(document.pane.FrameCountBox(), "3");
    for (const CLayer& layer : doc.GetAnimation().GetLayers()) QCOMPARE(fixtures::Describe(layer), QString("0--"));

    // The steps were 10 frames, rate 12, 3 frames. They come back in reverse, so the count returns
    // to 10 while the rate is still 12.
    doc.OnEditUndo();
    QCOMPARE(document.pane.FrameCountBox()->value(), 10);
    doc.OnEditUndo();
    QCOMPARE(document.pane.FrameRateBox()->currentText(), QString("24"));
    doc.OnEditUndo();
    QCOMPARE(doc.GetFrameCount(), 1);
    QCOMPARE(document.pane.FrameCountBox()->value(), 1);
    QVERIFY(!doc.IsModified());
  }

  // Typed rates: decimals of the broadcast rates become their fractions, a
  // text that is no rate leaves the document's rate and shows it again.
  void documentPaneReadsTypedRates_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fraction");
    QTest::addColumn<QString>("shown");
    // The rate is kept as an exact fraction: 24000/1001 is 23.97602..., and 23.976 is only how it
    // is shown.
    QTest::newRow("film broadcast") << "23.976" << "24000/1001" << "23.976";
    QTest::newRow("video broadcast") << "29.97" << "30000/1001" << "29.97";
    QTest::newRow("a fraction") << "60000/1001" << "60000/1001" << "59.94";
    QTest::newRow("half") << "12.5" << "25/2" << "12.5";
    QTest::newRow("whole") << "30" << "30" << "30";
    // From here on the texts are refused, and the expected values are simply the 24 of a new
    // document.
    QTest::newRow("too fast") << "121" << "24" << "24";
    QTest::newRow("zero") << "0" << "24" << "24";
    QTest::newRow("not a number") << "NaN" << "24" << "24";
    QTest::newRow("two slashes") << "24000/1001/3" << "24" << "24";
  }

  void documentPaneReadsTypedRates() {
    QFETCH(QString, typed);
    QFETCH(QString, fraction);
    QFETCH(QString, shown);
    CNimloStudioDoc doc;
    Attached<CDocumentPane> document(doc);
    TypeInto(document.pane.FrameRateBox(), typed);
    QCOMPARE(QString::fromStdString(doc.GetRate().FractionText()), fraction);
    QCOMPARE(document.pane.FrameRateBox()->currentText(), shown);
    // An entry that is refused must not mark the document as modified. None of the accepted rows
    // gives 24, so comparing the fraction is enough to tell the two cases apart.
    QCOMPARE(doc.IsModified(), fraction != "24");
  }

  void documentPanePicksListedRates() {
    CNimloStudioDoc doc;
    Attached<CDocumentPane> document(doc);
    QComboBox* box = document.pane.FrameRateBox();
    const int index = box->findText(QStringLiteral("59.94"));
    QVERIFY(index >= 0);
    QVERIFY(box->findText(QStringLiteral("23.976")) >= 0);
    // What choosing the item in the list sends.
    emit box->textActivated(box->itemText(index));
    QCOMPARE(QString::fromStdString(doc.GetRate().FractionText()), QString("60000/1001"));
    doc.OnEditUndo();
    QVERIFY(doc.GetRate() == FrameRate{});
    QCOMPARE(box->currentText(), QString("24"));
  }

  // The stage's size and background, each change one step that undo takes back.
  void documentPaneSetsTheStage() {
    CNimloStudioDoc doc;
    Attached<CDocumentPane> document(doc);
    QCOMPARE(document.pane.StageWidthBox()->value(), 1280);
    QCOMPARE(document.pane.StageHeightBox()->value(), 720);
    TypeInto(document.pane.StageWidthBox(), "1920");
    TypeInto(document.pane.StageHeightBox(), "1080");
    QCOMPARE(doc.GetStage().width, 1920);
    QCOMPARE(doc.GetStage().height, 1080);
    QVERIFY(doc.IsModified());
    // A side beyond the limit cannot be typed.
    TypeInto(document.pane.StageHeightBox(), "16385");
    // The first four digits are accepted as 1638. The last would make 16385, over the limit, and
    // is dropped, so Return commits 1638 as a step of its own.
    QCOMPARE(doc.GetStage().height, 1638);

    QColor offered;
    document.pane.SetColourChooser([&offered](const QColor& initial, const QString&) -> std::optional<QColor> {
      offered = initial;
      return QColor(0x20, 0x28, 0x30, 0x80);
    });
    document.pane.BackgroundButton()->click();
    QCOMPARE(offered, QColor(Qt::white));
    // The chooser returned an alpha of 0x80, but the stage background is kept opaque: the colour
    // is taken and the alpha set to 255.
    QVERIFY(doc.GetStage().background == (Rgba{0x20, 0x28, 0x30, 255}));

    doc.OnEditUndo();
    QVERIFY(doc.GetStage().background == Stage::kDefaultBackground);
    doc.OnEditUndo();
    QCOMPARE(document.pane.StageHeightBox()->value(), 1080);
    // The height had two steps, 1080 and then 1638. This undo takes it back to 720, and the width
    // must not move with it.
    doc.OnEditUndo();
    QCOMPARE(document.pane.StageWidthBox()->value(), 1920);
    doc.OnEditUndo();
    QVERIFY(doc.GetStage() == Stage{});
    QCOMPARE(document.pane.StageHeightBox()->value(), 720);
    QVERIFY(!doc.IsModified());

    // A cancelled choice changes nothing.
    document.pane.SetColourChooser([](const QColor&, const QString&) { return std::optional<QColor>(); });
    document.pane.BackgroundButton()->click();
    QVERIFY(!doc.CanUndo());
  }

  void infoTexts_data() {
    QTest::addColumn<std::optional<CPoint>>("pointer");
    QTest::addColumn<InfoFigures>("figures");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("new document, mouse elsewhere")
        << std::optional<CPoint>() << InfoFigures{0, std::nullopt, 0, 1, 0.0}
        << QStringList{"位置: -", "選択: なし", "フレーム: 0 (全 1 フレーム), 0.00 秒"};
    // Negative coordinates keep their sign, and the time is shown with two decimals.
    QTest::newRow("mouse, selection and a later frame")
        << std::optional<CPoint>(CPoint{-12, 340}) << InfoFigures{3, CRect{-5, 0, 230, 75}, 36, 48, 1.5}
        << QStringList{"位置: X -12, Y 340", "選択: 3 点 (-5, 0) - (230, 75)",
                       "フレーム: 36 (全 48 フレーム), 1.50 秒"};
  }

  void infoTexts() {
    QFETCH(std::optional<CPoint>, pointer);
    QFETCH(InfoFigures, figures);
    QFETCH(QStringList, expected);
    QCOMPARE(CInfoPane::Texts(pointer, figures), expected);
  }

  void infoPaneShowsTheDocumentAndThePointer() {
    CNimloStudioDoc doc;
    LayOut(doc, {PathStyle{}, PathStyle{}}, {0, 1});
    doc.SetFrameRate(10);
    doc.SetFrameCount(20);
    // The count is raised first, since frame 5 does not exist in a document of one frame.
    doc.SetEditCell(doc.EditLayer(), 5);
    // The frame edits took the selection away.
    doc.BeginEdit();
    for (CBezierPath& path : doc.m_paths) path.m_selected = {0};
    doc.EndEdit();
    Attached<CInfoPane> info(doc);
    info.pane.SetPointer(CPoint{7, 8});
    // The box spans the two selected anchors, (100, 10) and (200, 10), not the curves with their
    // handles. Frame 5 at 10 frames a second is 0.50 seconds; frames count from 0.
    QCOMPARE(info.pane.Shown(), (QStringList{"位置: X 7, Y 8", "選択: 2 点 (100, 10) - (200, 10)",
                                             "フレーム: 5 (全 20 フレーム), 0.50 秒"}));
    info.pane.SetPointer(std::nullopt);
    QCOMPARE(info.pane.Shown().at(0), QString("位置: -"));
  }
};

// QTEST_MAIN supplies main with the application object that widgets need. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPropertyPanes)
#include "TestPropertyPanes.moc"
