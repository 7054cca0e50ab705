// Long seeded runs of every kind of edit the canvas offers, driven through
// the view as the window drives it. After every step the picture the window
// really shows (what the view's paints left in the window's backing store)
// must equal a fresh rendering of the drawing by the plain painter, pixel
// for pixel. The view keeps curves from one paint to the next and repaints
// only parts of itself, so any stale or missing pixel shows here.
#include <QtTest>

#include <QDir>
#include <QScreen>
#include <QScrollBar>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "canvas/CNimloStudioView.h"
#include "canvas/picture/CFrameComposer.h"
#include "model/CEditScope.h"
#include "model/CNimloStudioDoc.h"
#include "model/CSelectionEdits.h"
#include "RenderCanvas.h"
#include "canvas/picture/StageOverlay.h"

namespace {

// The paste command moves each paste this much further from what was copied.
constexpr std::int32_t kPasteStep = 10;
// Room kept from the viewport's edges for mouse positions, so that no drag
// leaves the pane and starts the timer-driven scrolling, which would make a
// run depend on the clock.
constexpr int kEdgeRoom = 2;

// A document with a canvas view attached and shown, as the application sets
// it up, and the mouse, keyboard and commands the window gives it.
class Canvas {
 public:
  explicit Canvas(QSize size) {
    m_doc.OnNewDocument();
    m_doc.AddView(&m_view);
    m_view.OnInitialUpdate();
    m_view.resize(size);
    m_view.show();
  }

  bool Exposed() { return QTest::qWaitForWindowExposed(&m_view); }

  CNimloStudioDoc& Doc() { return m_doc; }
  CNimloStudioView& View() { return m_view; }
  QWidget* Surface() { return m_view.viewport(); }

  void Press(QPoint p) { QTest::mousePress(Surface(), Qt::LeftButton, {}, p); }
  void Move(QPoint p) { QTest::mouseMove(Surface(), p); }
  void Release(QPoint p) { QTest::mouseRelease(Surface(), Qt::LeftButton, {}, p); }
  void Key(Qt::Key key) { QTest::keyClick(&m_view, key); }

  // What the window shows of the canvas once every paint asked for so far
  // has been done: read back from the window's backing store, so that parts
  // left unpainted keep what earlier paints put there, as on a screen.
  QImage Shown() {
    // Bars shown or hidden lay the pane out again, which asks for more
    // paints in turn.
    for (int round = 0; round < 3; ++round) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
    const QPoint origin = Surface()->mapTo(&m_view, QPoint(0, 0));
    const QSize size = Surface()->size();
    const QPixmap grabbed =
        m_view.screen()->grabWindow(m_view.winId(), origin.x(), origin.y(), size.width(), size.height());
    return grabbed.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }

  // The plain painter's picture of the drawing as the view shows it now;
  // with styles, the whole frame's, put together as the view puts it; and
  // over either the stage's marks, where the view has left the stage.
  QImage Expected() {
    const QSize size = Surface()->size();
    QImage image;
    if (!m_styled) {
      image = RenderCanvas(size, m_doc.m_paths, m_doc.m_currentPath, m_view.m_marquee, m_view.View());
    } else {
      CFrameComposer composer;
      composer.SetAntialias(m_view.IsAntialiased());
      const CFrameComposer::Frame frame = composer.Compose(&m_doc);
      image = QImage(size, QImage::Format_ARGB32_Premultiplied);
      QPainter painter(&image);
      PaintCanvasFrame(painter, size, frame.edited, frame.currentPath, m_view.m_marquee, m_view.View(),
                       frame.Backdrop());
    }
    if (image.isNull()) return image;
    QPainter painter(&image);
    stage_overlay::Paint(painter, size, m_doc.GetStage(), m_view.View());
    return image;
  }

  // Styles may change in the run, so the expected picture is the frame's.
  void UseStyles() { m_styled = true; }

 private:
  CNimloStudioDoc m_doc;
  CNimloStudioView m_view;
  bool m_styled = false;
};

// Styles of every kind a path can have, the default among them.
PathStyle AnyStyle(int pick) {
  switch (pick) {
    case 0:
      return PathStyle{};
    case 1:
      return PathStyle{Rgba{220, 20, 20, 255}, 4000, std::nullopt, false};
    case 2:
      return PathStyle{Rgba{0, 0, 255, 120}, 14000, std::nullopt, false};
    case 3:
      return PathStyle{Rgba{0, 120, 0, 255}, 2500, Rgba{255, 210, 0, 150}, true};
    case 4:
      return PathStyle{Rgba{0, 0, 0, 255}, 0, Rgba{90, 0, 160, 255}, true};
    case 5:
      return PathStyle{Rgba{180, 0, 180, 255}, 30000, Rgba{0, 200, 200, 90}, false};
    case 6:
      return PathStyle{Rgba{0, 0, 0, 255}, 500, std::nullopt, true};
    default:
      return PathStyle{Rgba{255, 0, 0, 0}, 4000, std::nullopt, false};
  }
}
constexpr int kStyles = 8;

// The first pixel where the two differ and how many do, for the failure message.
QString Difference(const QImage& shown, const QImage& expected) {
  if (shown.size() != expected.size()) {
    return QStringLiteral("shown %1 x %2, expected %3 x %4")
        .arg(shown.width())
        .arg(shown.height())
        .arg(expected.width())
        .arg(expected.height());
  }
  QPoint first(-1, -1);
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) == expected.pixel(x, y)) continue;
      if (differing++ == 0) first = QPoint(x, y);
    }
  }
  return QStringLiteral("%1 pixels differ, the first at (%2, %3): shown #%4, expected #%5")
      .arg(differing)
      .arg(first.x())
      .arg(first.y())
      .arg(shown.pixel(first), 8, 16, QLatin1Char('0'))
      .arg(expected.pixel(first), 8, 16, QLatin1Char('0'));
}

// One seeded run: picks edits, applies them to the canvas and checks the
// picture after each. The edits are told in words, so that a failure says
// what led to it; the seed and the step number replay it exactly.
class Run {
 public:
  Run(Canvas& canvas, std::uint32_t seed, bool styles = false)
      : m_canvas(canvas), m_seed(seed), m_random(seed), m_styles(styles) {}

  // False, with the message set, at the first picture that differs.
  bool Steps(int count) {
    for (m_step = 0; m_step < count; ++m_step) {
      m_told.clear();
      if (!RandomEdit()) return false;
    }
    return true;
  }

  // Draws a few sharp zigzags with the pen, so that the run starts with
  // mitred spikes on the canvas.
  bool Zigzags(int count) {
    for (int n = 0; n < count; ++n) {
      if (!Act(QStringLiteral("pen tool"), [this] { m_canvas.Doc().OnToolPen(); })) return false;
      const QPoint from = AnyPixel();
      const QPoint far = AnyPixel();
      for (int i = 0; i < 5; ++i) {
        // Out and nearly back: the corners are from a few degrees to a few
        // tens, some mitred into long spikes, the sharpest cut off.
        const QPoint at = (i % 2 == 0 ? from : far) + QPoint(Below(41) - 20, Below(41) - 20);
        if (!Click(Inside(at))) return false;
      }
    }
    return true;
  }

  const QString& Message() const { return m_message; }

 private:
  int Below(int n) { return static_cast<int>(m_random() % static_cast<std::uint32_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }

  QPoint Inside(QPoint p) const {
    const QSize size = m_canvas.Surface()->size();
    return QPoint(std::clamp(p.x(), kEdgeRoom, std::max(kEdgeRoom, size.width() - 1 - kEdgeRoom)),
                  std::clamp(p.y(), kEdgeRoom, std::max(kEdgeRoom, size.height() - 1 - kEdgeRoom)));
  }

  QPoint AnyPixel() {
    const QSize size = m_canvas.Surface()->size();
    return Inside(QPoint(Below(std::max(1, size.width())), Below(std::max(1, size.height()))));
  }

  // Mostly a point of some path where the view shows it, so that presses
  // hit anchors and control points; otherwise anywhere.
  QPoint Target() {
    const CNimloStudioDoc& doc = m_canvas.Doc();
    if (doc.m_paths.empty() || Chance(20)) return AnyPixel();
    const bool current = doc.HasCurrentPath() && Chance(60);
    const CBezierPath& path = doc.m_paths[current ? doc.m_currentPath : Below(doc.PathCount())];
    if (path.m_points.empty()) return AnyPixel();
    const CPoint point = path.m_points[Below(static_cast<int>(path.m_points.size()))];
    const CPoint screen = m_canvas.View().View().ScreenPixelOf(point);
    const QSize size = m_canvas.Surface()->size();
    if (screen.x < kEdgeRoom || screen.y < kEdgeRoom || screen.x >= size.width() - kEdgeRoom ||
        screen.y >= size.height() - kEdgeRoom) {
      return AnyPixel();
    }
    return QPoint(screen.x, screen.y);
  }

  QPoint Near(QPoint p) {
    const int reach = Chance(20) ? 150 : 40;
    return Inside(p + QPoint(Below(2 * reach + 1) - reach, Below(2 * reach + 1) - reach));
  }

  // Applies one action and compares the picture after it.
  bool Act(const QString& told, const std::function<void()>& action) {
    m_told += (m_told.isEmpty() ? QString() : QStringLiteral(", ")) + told;
    action();
    return Check();
  }

  bool Check() {
    const QImage shown = m_canvas.Shown();
    const QImage expected = m_canvas.Expected();
    if (shown == expected) return true;
    const QString step = m_step < 0 ? QStringLiteral("the opening zigzags") : QStringLiteral("step %1").arg(m_step);
    m_message = QStringLiteral("seed %1, %2: %3; %4").arg(m_seed).arg(step, m_told, Difference(shown, expected));
    // Kept for a look when a run fails; the message says where.
    const QString base = QDir::temp().filePath(QStringLiteral("pixel-proof-%1-%2").arg(m_seed).arg(m_step));
    if (shown.save(base + QStringLiteral("-shown.png")) && expected.save(base + QStringLiteral("-expected.png"))) {
      m_message += QStringLiteral(" (pictures in %1-*.png)").arg(base);
    }
    return false;
  }

  static QString At(QPoint p) { return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()); }

  // A press of the range-select tool shows its new marquee only from the
  // next move or the release on, so the picture is checked after those.
  bool Press(QPoint p, const QString& told) {
    if (m_canvas.Doc().m_tool != TOOL_RANGE_SELECT) return Act(told, [this, p] { m_canvas.Press(p); });
    m_told += (m_told.isEmpty() ? QString() : QStringLiteral(", ")) + told;
    m_canvas.Press(p);
    return true;
  }

  bool Click(QPoint p) {
    return Press(p, QStringLiteral("press at ") + At(p)) &&
           Act(QStringLiteral("release"), [this, p] { m_canvas.Release(p); });
  }

  // A press, a few moves and the release, checked after each; now and then
  // the selection is deleted while the button is held.
  bool Drag() {
    QPoint at = Target();
    if (!Press(at, QStringLiteral("drag from ") + At(at))) return false;
    const int moves = 1 + Below(4);
    for (int i = 0; i < moves; ++i) {
      at = Near(at);
      if (!Act(QStringLiteral("to ") + At(at), [this, at] { m_canvas.Move(at); })) return false;
      if (Chance(3) && !Act(QStringLiteral("Delete key"), [this] { m_canvas.Key(Qt::Key_Delete); })) return false;
    }
    return Act(QStringLiteral("released"), [this, at] { m_canvas.Release(at); });
  }

  bool ChooseTool() {
    CNimloStudioDoc& doc = m_canvas.Doc();
    switch (Below(6)) {
      case 0:
        return Act(QStringLiteral("select tool"), [&doc] { doc.OnToolSelect(); });
      case 1:
        return Act(QStringLiteral("direct-select tool"), [&doc] { doc.OnToolDirectSelect(); });
      case 2:
        return Act(QStringLiteral("range-select tool"), [&doc] { doc.OnToolRangeSelect(); });
      case 3:
        return Act(QStringLiteral("pen tool"), [&doc] { doc.OnToolPen(); });
      case 4:
        return Act(QStringLiteral("add-anchor tool"), [&doc] { doc.OnToolAddAnchor(); });
      default:
        return Act(QStringLiteral("delete-anchor tool"), [&doc] { doc.OnToolDeleteAnchor(); });
    }
  }

  // What the clipboard commands do, with the copied paths held here
  // instead of on the system clipboard.
  bool ClipboardEdit() {
    CNimloStudioDoc& doc = m_canvas.Doc();
    switch (Below(3)) {
      case 0:
        return Act(QStringLiteral("copy"), [this, &doc] {
          m_clipboard = CSelectionEdits::Copy(doc);
          m_pastes = 0;
        });
      case 1:
        return Act(QStringLiteral("cut"), [this, &doc] {
          std::vector<CBezierPath> copied = CSelectionEdits::Copy(doc);
          if (copied.empty()) return;
          m_clipboard = std::move(copied);
          m_pastes = 0;
          CSelectionEdits::Cut(doc);
        });
      default:
        return Act(QStringLiteral("paste"), [this, &doc] {
          if (CSelectionEdits::Paste(doc, m_clipboard, (m_pastes + 1) * kPasteStep) ==
              CSelectionEdits::PasteResult::Pasted) {
            ++m_pastes;
          }
        });
    }
  }

  bool MoveView() {
    CNimloStudioView& view = m_canvas.View();
    switch (Below(7)) {
      case 0:
        return Act(QStringLiteral("zoom in"), [&view] { view.OnViewZoomIn(); });
      case 1:
        return Act(QStringLiteral("zoom out"), [&view] { view.OnViewZoomOut(); });
      case 2:
        return Act(QStringLiteral("zoom 100 %"), [&view] { view.OnViewZoom100(); });
      case 3:
        return Act(QStringLiteral("zoom to fit"), [&view] { view.OnViewZoomFit(); });
      case 4: {
        const QPoint about = AnyPixel();
        const double scale = std::ldexp(1.0, Below(7) - 3);
        return Act(QStringLiteral("zoom to %1 about %2").arg(scale).arg(At(about)),
                   [&view, scale, about] { view.ZoomAbout(scale, about); });
      }
      case 5: {
        const int dx = Below(121) - 60;
        const int dy = Below(121) - 60;
        return Act(QStringLiteral("scroll by (%1, %2)").arg(dx).arg(dy), [&view, dx, dy] { view.ScrollBy(dx, dy); });
      }
      default: {
        QScrollBar* bar = Chance(50) ? view.horizontalScrollBar() : view.verticalScrollBar();
        const int value = bar->minimum() + Below(bar->maximum() - bar->minimum() + 1);
        return Act(QStringLiteral("scroll bar to %1").arg(value), [bar, value] { bar->setValue(value); });
      }
    }
  }

  bool Resize() {
    const QSize size(120 + Below(200), 90 + Below(170));
    return Act(QStringLiteral("resize to %1 x %2").arg(size.width()).arg(size.height()),
               [this, size] { m_canvas.View().resize(size); });
  }

  // A new style for the pen's next paths, another for a path already drawn
  // (one undoable edit), or smoothing switched.
  bool StyleEdit() {
    CNimloStudioDoc& doc = m_canvas.Doc();
    switch (Below(3)) {
      case 0: {
        const int style = Below(kStyles);
        return Act(QStringLiteral("pen style %1").arg(style), [&doc, style] { doc.m_currentStyle = AnyStyle(style); });
      }
      case 1: {
        if (doc.m_paths.empty()) return true;
        const int path = Below(doc.PathCount());
        const int style = Below(kStyles);
        // As a property pane changes it: one edit, then the views told.
        return Act(QStringLiteral("path %1 to style %2").arg(path).arg(style), [&doc, path, style] {
          {
            CEditScope scope(doc);
            doc.NoteChangingPath(path);
            doc.m_paths[static_cast<std::size_t>(path)].m_style = AnyStyle(style);
          }
          doc.UpdateAllViews(nullptr, CNimloStudioDoc::kHintDrawingChanged);
        });
      }
      default: {
        CNimloStudioView& view = m_canvas.View();
        return Act(QStringLiteral("smoothing switched"), [&view] { view.SetAntialias(!view.IsAntialiased()); });
      }
    }
  }

  bool RandomEdit() {
    CNimloStudioDoc& doc = m_canvas.Doc();
    if (m_styles && Chance(12)) return StyleEdit();
    const int pick = Below(100);
    if (pick < 25) return Click(Chance(50) ? Target() : AnyPixel());
    if (pick < 55) return Drag();
    if (pick < 65) return ChooseTool();
    if (pick < 72) return ClipboardEdit();
    if (pick < 76) return Act(QStringLiteral("Delete key"), [this] { m_canvas.Key(Qt::Key_Delete); });
    if (pick < 83) return Act(QStringLiteral("undo"), [&doc] { doc.OnEditUndo(); });
    if (pick < 88) return Act(QStringLiteral("redo"), [&doc] { doc.OnEditRedo(); });
    if (pick < 92) return Zigzags(1);
    if (pick < 98) return MoveView();
    return Resize();
  }

  Canvas& m_canvas;
  std::uint32_t m_seed;
  std::mt19937 m_random;
  // -1 while the opening zigzags are drawn.
  int m_step = -1;
  QString m_told;
  QString m_message;
  std::vector<CBezierPath> m_clipboard;
  int m_pastes = 0;
  bool m_styles = false;
};

}  // namespace

class TestCanvasPixelProof : public QObject {
  Q_OBJECT

 private slots:
  void randomEditsShowExactlyTheDrawing_data() {
    QTest::addColumn<std::uint32_t>("seed");
    QTest::addColumn<int>("steps");
    for (const std::uint32_t seed : {1u, 2u, 3u, 20261215u}) {
      QTest::addRow("seed %u", seed) << seed << 250;
    }
  }

  void randomEditsShowExactlyTheDrawing() {
    QFETCH(std::uint32_t, seed);
    QFETCH(int, steps);
    Canvas canvas(QSize(260, 200));
    QVERIFY(canvas.Exposed());
    QVERIFY2(!canvas.Shown().isNull(), "the platform does not let the test read back what the window shows");
    Run run(canvas, seed);
    QVERIFY2(run.Zigzags(3), qPrintable(run.Message()));
    QVERIFY2(run.Steps(steps), qPrintable(run.Message()));
  }

  void randomStyledEditsShowExactlyTheDrawing_data() {
    QTest::addColumn<std::uint32_t>("seed");
    QTest::addColumn<int>("steps");
    for (const std::uint32_t seed : {5u, 6u, 20261218u}) {
      QTest::addRow("seed %u", seed) << seed << 200;
    }
  }

  // As above, with styles of every kind given to the pen and to paths
  // already drawn, and smoothing switched on and off on the way.
  void randomStyledEditsShowExactlyTheDrawing() {
    QFETCH(std::uint32_t, seed);
    QFETCH(int, steps);
    Canvas canvas(QSize(260, 200));
    canvas.UseStyles();
    QVERIFY(canvas.Exposed());
    Run run(canvas, seed, true);
    QVERIFY2(run.Zigzags(3), qPrintable(run.Message()));
    QVERIFY2(run.Steps(steps), qPrintable(run.Message()));
  }
};

QTEST_MAIN(TestCanvasPixelProof)
#include "TestCanvasPixelProof.moc"
