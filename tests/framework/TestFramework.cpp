/*
 * Checks how commands find their handlers and how documents and views stay linked. A Recorder
 * answers three command ids through a static map, so the routing tests can chain one or two of
 * them, run or query a command through CCmdRouter and then read which handlers ran. CountingView
 * logs the sender and hint of each update, which shows whom UpdateAllViews reached. The remaining
 * tests attach, move and destroy views and documents and check that neither side keeps a link to
 * the other.
 */
#include <QtTest>

#include <array>
#include <memory>
#include <vector>

#include "framework/CCmdRouter.h"
#include "framework/CDocument.h"
#include "framework/CView.h"

namespace {

// The ids cover the forms an entry can take: both handlers, a handler alone, an update handler
// alone. kUnknown has to stay out of Recorder's map, since a test expects it to be disabled.
constexpr CommandId kShared = 100;
constexpr CommandId kHandlerOnly = 101;
constexpr CommandId kUpdateOnly = 102;
constexpr CommandId kUnknown = 103;

// A target that records which of its handlers ran.
class Recorder : public CCmdTarget {
 public:
  explicit Recorder(bool checkShared) : m_checkShared(checkShared) {}

  void OnShared() { m_calls.push_back(kShared); }
  void OnHandlerOnly() { m_calls.push_back(kHandlerOnly); }
  void OnUpdateShared(CCmdUI* ui) { ui->SetCheck(m_checkShared ? 1 : 0); }
  void OnUpdateUpdateOnly(CCmdUI* ui) { ui->Enable(false); }

  std::vector<CommandId> m_calls;

 protected:
  std::span<const CommandEntry> GetCommandMap() const override {
    using R = Recorder;
    // The returned span only points at the entries, so the array must be static; a local one would
    // be gone before the caller reads it. The last entry is written out because it has no command
    // handler.
    static constexpr std::array map{
        OnCommand<kShared, &R::OnShared, &R::OnUpdateShared>(),
        OnCommand<kHandlerOnly, &R::OnHandlerOnly>(),
        CommandEntry{kUpdateOnly, nullptr, &command_detail::InvokeUpdate<&R::OnUpdateUpdateOnly>},
    };
    return map;
  }

 private:
  bool m_checkShared;
};

class CountingView : public CView {
 public:
  void OnUpdate(CView* sender, long hint, void*) override {
    m_updates.push_back({sender, hint});
  }
  std::vector<std::pair<CView*, long>> m_updates;
};

}  // namespace

class TestFramework : public QObject {
  Q_OBJECT

 private slots:
  void routingAsksTargetsInOrder() {
    Recorder first(true);
    Recorder second(false);
    const std::array<CCmdTarget*, 2> chain{&first, &second};

    QVERIFY(CCmdRouter::Execute(chain, kShared));
    QCOMPARE(first.m_calls, std::vector<CommandId>{kShared});
    QVERIFY(second.m_calls.empty());
    // Only first checks the command, so a checked result shows that its update handler decided and
    // not second's.
    QVERIFY(CCmdRouter::Update(chain, kShared).IsChecked());
  }

  void routingSkipsMissingTargets() {
    Recorder target(false);
    const std::array<CCmdTarget*, 2> chain{nullptr, &target};
    QVERIFY(CCmdRouter::Execute(chain, kHandlerOnly));
    QCOMPARE(target.m_calls.size(), size_t{1});
  }

  void commandStates_data() {
    QTest::addColumn<CommandId>("id");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("runs");
    QTest::newRow("update handler checks") << kShared << true << true << true;
    QTest::newRow("handler without update is enabled") << kHandlerOnly << true << false << true;
    QTest::newRow("update handler decides alone") << kUpdateOnly << false << false << false;
    QTest::newRow("nobody handles: disabled") << kUnknown << false << false << false;
  }

  void commandStates() {
    QFETCH(CommandId, id);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(bool, runs);
    Recorder target(true);
    const std::array<CCmdTarget*, 1> chain{&target};
    const CCmdUI ui = CCmdRouter::Update(chain, id);
    QCOMPARE(ui.GetID(), id);
    QCOMPARE(ui.IsEnabled(), enabled);
    QCOMPARE(ui.IsChecked(), checked);
    QCOMPARE(CCmdRouter::Execute(chain, id), runs);
  }

  void updateAllViewsSkipsTheSender() {
    CDocument doc;
    CountingView a;
    CountingView b;
    doc.AddView(&a);
    doc.AddView(&b);
    QCOMPARE(a.GetDocument(), &doc);

    doc.UpdateAllViews(&a, 7);
    QVERIFY(a.m_updates.empty());
    QCOMPARE(b.m_updates.size(), size_t{1});
    QCOMPARE(b.m_updates[0].first, &a);
    QCOMPARE(b.m_updates[0].second, 7L);

    doc.UpdateAllViews(nullptr);
    QCOMPARE(a.m_updates.size(), size_t{1});
    QCOMPARE(b.m_updates.size(), size_t{2});
  }

  void initialUpdateIsHintZero() {
    CountingView view;
    view.OnInitialUpdate();
    QCOMPARE(view.m_updates.size(), size_t{1});
    QCOMPARE(view.m_updates[0].second, 0L);
  }

  void viewsAndDocumentsDetachWhenDestroyed() {
    CDocument doc;
    {
      CountingView view;
      doc.AddView(&view);
      QCOMPARE(doc.GetViews().size(), size_t{1});
    }
    QVERIFY(doc.GetViews().empty());
    doc.UpdateAllViews(nullptr);  // must not reach the destroyed view

    CountingView survivor;
    {
      // This time the document dies first, so its destructor has to clear the view's pointer, or
      // GetDocument would return a dangling one.
      CDocument shortLived;
      shortLived.AddView(&survivor);
    }
    QCOMPARE(survivor.GetDocument(), nullptr);
  }

  void viewMovesBetweenDocuments() {
    CDocument first;
    CDocument second;
    CountingView view;
    first.AddView(&view);
    // Nothing removes the view from first by hand. AddView has to do it, or first would go on
    // updating a view that belongs to second.
    second.AddView(&view);
    QVERIFY(first.GetViews().empty());
    QCOMPARE(view.GetDocument(), &second);
  }

  void pathNameSetsTitleAndNewDocumentClears() {
    CDocument doc;
    doc.SetPathName("/home/user/drawings/cat.nmlf");
    doc.SetModifiedFlag();
    QCOMPARE(doc.GetTitle(), std::string("cat.nmlf"));
    QVERIFY(doc.IsModified());

    // The path and the modified flag were set above, so the checks below show them being cleared
    // and not merely unset.
    QVERIFY(doc.OnNewDocument());
    QVERIFY(doc.GetPathName().empty());
    QVERIFY(doc.GetTitle().empty());
    QVERIFY(!doc.IsModified());
  }
};

QTEST_GUILESS_MAIN(TestFramework)
#include "TestFramework.moc"
