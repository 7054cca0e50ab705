// Every row of the tool table as the started program offers it: a button on
// the left toolbar, an item of the tool menu, the command that chooses the
// mode and the canvas tool that handles the mouse while the mode is in use.
#include <QAction>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <typeinfo>

#include "AppTestCase.h"
#include "app/CStringTable.h"
#include "app/CommandTable.h"
#include "canvas/CNimloStudioView.h"
#include "canvas/tools/CToolBox.h"
#include "canvas/tools/ToolTable.h"

Q_DECLARE_METATYPE(ToolMode)

namespace {

// One picture of the left toolbar's strip, as a button shows it.
QImage StripImage(int index) {
  using namespace command_table;
  const QImage strip(QStringLiteral(":/toolbar/lefttoolbar.png"));
  return strip.copy(index * kToolbarImageWidth, 0, kToolbarImageWidth, kToolbarImageHeight)
      .convertToFormat(QImage::Format_ARGB32);
}

QImage IconImage(const QIcon& icon) {
  using namespace command_table;
  return icon.pixmap(QSize(kToolbarImageWidth, kToolbarImageHeight)).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestToolTable : public AppTestCase {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(StartApp()); }
  void cleanup() { StopApp(); }

  void everyRowReachesBarMenuCommandAndCanvas_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < tool_table::kRows.size(); ++i) {
      QTest::newRow(qPrintable(CStringTable::Load(tool_table::kRows[i].menuText))) << static_cast<int>(i);
    }
  }

  void everyRowReachesBarMenuCommandAndCanvas() {
    QFETCH(int, index);
    const ToolRow& row = tool_table::kRows[static_cast<std::size_t>(index)];
    QAction* action = Frame().Action(row.Command());
    QVERIFY(action != nullptr);

    // The button at the row's place: checkable, with the row's caption and
    // picture, and the command's tooltip.
    QToolBar* bar = Frame().LeftToolBar();
    QCOMPARE(bar->actions().value(index), action);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    QVERIFY(button != nullptr);
    QVERIFY(button->isCheckable());
    QCOMPARE(button->text(), CStringTable::Load(row.caption));
    QCOMPARE(button->toolTip(), CStringTable::Tip(row.Command()));
    QCOMPARE(IconImage(button->icon()), StripImage(row.image));

    // The item at the row's place in the tool menu, with the row's text.
    QMenu* menu = ToolMenu();
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->actions().value(index), action);
    QCOMPARE(action->text(), CStringTable::Load(row.menuText));

    // From another tool, the command chooses the row's mode, and only its
    // item and button show it.
    const ToolRow& other = tool_table::kRows[(static_cast<std::size_t>(index) + 1) % tool_table::kRows.size()];
    Frame().Action(other.Command())->trigger();
    QCOMPARE(Doc().m_tool, other.mode);
    QVERIFY(!action->isChecked());
    action->trigger();
    QCOMPARE(Doc().m_tool, row.mode);
    for (const ToolRow& shown : tool_table::kRows) {
      QCOMPARE(Frame().Action(shown.Command())->isChecked(), shown.mode == row.mode);
    }
    QVERIFY(button->isChecked());

    // The canvas hands the mouse to a tool of the row's class.
    CToolBox box;
    CCanvasTool* tool = box.For(row.mode);
    QVERIFY(tool != nullptr);
    const std::unique_ptr<CCanvasTool> made = row.make();
    QCOMPARE(QString::fromLatin1(typeid(*tool).name()), QString::fromLatin1(typeid(*made).name()));
  }

  // A tool's key chooses it while the canvas has the focus, and is typed
  // into a text field that has it instead.
  void toolKeys_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<ToolMode>("mode");
    QTest::addColumn<QString>("typed");
    QTest::newRow("Y: pencil") << Qt::Key_Y << TOOL_PENCIL << QStringLiteral("y");
    QTest::newRow("Q: transform") << Qt::Key_Q << TOOL_TRANSFORM << QStringLiteral("q");
  }

  void toolKeys() {
    QFETCH(Qt::Key, key);
    QFETCH(ToolMode, mode);
    QFETCH(QString, typed);
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    auto* canvas = Frame().findChild<CNimloStudioView*>();
    QVERIFY(canvas != nullptr);
    canvas->setFocus();
    QTest::keyClick(canvas, key);
    QCOMPARE(Doc().m_tool, mode);

    Doc().UseTool(TOOL_SELECT);
    QLineEdit field(&Frame());
    field.show();
    field.setFocus();
    QTest::keyClick(&field, key);
    QCOMPARE(Doc().m_tool, TOOL_SELECT);
    QCOMPARE(field.text(), typed);
  }

 private:
  QMenu* ToolMenu() {
    const QString title = CStringTable::Load(IDS_POPUP_TOOL);
    for (QAction* item : Frame().menuBar()->actions()) {
      if (item->text() == title) return item->menu();
    }
    return nullptr;
  }
};

QTEST_MAIN(TestToolTable)
#include "TestToolTable.moc"
