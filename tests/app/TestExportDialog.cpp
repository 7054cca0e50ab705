// The export dialog: the kind follows the name and the name the kind, movie
// kinds are greyed with the reason when there is no encoder, and the last
// choices come back the next time.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

#include "../canvas/RenderCanvas.h"
#include "../export/ExportFixtures.h"
#include "FakePrompts.h"
#include "app/CExportCommand.h"
#include "app/CExportCommandLine.h"
#include "app/CExportDialog.h"
#include "export/CFrameSource.h"
#include "export/FrameRange.h"
#include "model/CAnimationFile.h"
#include "app/CMainFrame.h"
#include "app/CStringTable.h"
#include "app/CommandTable.h"
#include "app/CNimloStudioApp.h"
#include "canvas/CNimloStudioView.h"
#include "canvas/Marquee.h"

Q_DECLARE_METATYPE(ExportFormat)
Q_DECLARE_METATYPE(FrameRange)

namespace {

class ListedFrames : public CFrameSource {
 public:
  explicit ListedFrames(std::vector<std::vector<CBezierPath>> frames) : m_frames(std::move(frames)) {}
  int FrameCount() const override { return static_cast<int>(m_frames.size()); }
  FrameRate Rate() const override { return {}; }
  int ShownFrame() const override { return 0; }
  std::vector<CFrameLayer> Layers(int frame) const override { return {CFrameLayer{{}, m_frames.at(frame)}}; }

 private:
  std::vector<std::vector<CBezierPath>> m_frames;
};

// A window that notes when it was last painted.
class PaintedWindow : public QWidget {
 public:
  bool painted = false;

 protected:
  void paintEvent(QPaintEvent*) override { painted = true; }
};

// An animation of three frames over two layers: a frame on the bottom layer
// that stays, and on the top layer a stroke that moves at every frame.
CLayer::Drawing Stay() { return {CBezierPath::FromPoints({{10, 80}, {10, 20}, {50, 20}, {50, 80}})}; }
CLayer::Drawing Move(int frame) {
  const int x = 80 + 40 * frame;
  return {CBezierPath::FromPoints({{x, 30}, {x + 30, 30}, {x + 30, 90}, {x, 90}})};
}
CAnimation ThreeFrames() {
  CLayer top("moving");
  top.SetFrameCount(3);
  for (int frame = 0; frame < 3; ++frame) top.SetKeyFrame(frame, Move(frame));
  CLayer bottom("staying");
  bottom.SetFrameCount(3);
  bottom.SetKeyFrame(0, Stay());
  CAnimation animation;
  animation.AppendLayer(std::move(top));
  animation.AppendLayer(std::move(bottom));
  return animation;
}
// What the canvas shows at a frame of ThreeFrames: the bottom layer first.
std::vector<CBezierPath> PictureAt(int frame) {
  std::vector<CBezierPath> picture = Stay();
  for (const CBezierPath& path : Move(frame)) picture.push_back(path);
  return picture;
}

bool IsEnabled(const QComboBox& list, ExportFormat format) {
  const auto* model = qobject_cast<const QStandardItemModel*>(list.model());
  const int row = list.findData(static_cast<int>(format), Qt::UserRole + 1);
  return row >= 0 && model->item(row)->isEnabled();
}

}  // namespace

class TestExportDialog : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<QSettings>(m_dir->filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  }

  void typedExtensionChoosesTheKind_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<ExportFormat>("format");
    QTest::newRow("svg") << QStringLiteral("a.svg") << ExportFormat::Svg;
    QTest::newRow("PDF in capitals") << QStringLiteral("a.PDF") << ExportFormat::Pdf;
    QTest::newRow("webm") << QStringLiteral("a.webm") << ExportFormat::WebM;
    QTest::newRow("unknown keeps the kind") << QStringLiteral("a.bmp") << ExportFormat::Png;
  }

  void typedExtensionChoosesTheKind() {
    QFETCH(QString, name);
    QFETCH(ExportFormat, format);
    CExportDialog dialog({1, 0}, true, QStringLiteral("無題"), *m_settings);
    QCOMPARE(dialog.Format(), ExportFormat::Png);
    dialog.FileNameEdit()->clear();
    QTest::keyClicks(dialog.FileNameEdit(), name);
    QCOMPARE(dialog.Format(), format);
  }

  // Every format has its own row, once.
  void everyFormatHasItsRow() {
    for (const ExportFormat format : {ExportFormat::Svg, ExportFormat::Png, ExportFormat::PngSequence,
                                      ExportFormat::Pdf, ExportFormat::Gif, ExportFormat::Mp4, ExportFormat::WebM}) {
      QCOMPARE(export_format::Row(format).format, format);
      QCOMPARE(std::count_if(export_format::Rows().begin(), export_format::Rows().end(),
                             [format](const ExportFormatRow& row) { return row.format == format; }),
               1);
    }
  }

  // Each row of the format table reaches the dialog: offered under its
  // label, chosen by a name with its suffix (where the suffix names it),
  // and giving the name its suffix, the frames and the scale its traits say.
  void everyFormatRowRoundTrips_data() {
    QTest::addColumn<ExportFormat>("format");
    for (const ExportFormatRow& row : export_format::Rows()) {
      QTest::newRow(qPrintable(CStringTable::Load(row.label))) << row.format;
    }
  }

  void everyFormatRowRoundTrips() {
    QFETCH(ExportFormat, format);
    const ExportFormatRow& row = export_format::Row(format);
    QCOMPARE(row.format, format);
    CExportDialog dialog({5, 2}, true, QStringLiteral("walk"), *m_settings);
    QVERIFY(IsEnabled(*dialog.FormatList(), format));
    const int item = dialog.FormatList()->findData(static_cast<int>(format), Qt::UserRole + 1);
    QCOMPARE(dialog.FormatList()->itemText(item), CStringTable::Load(row.label));
    dialog.SetFormat(format);
    const QString suffix = QString::fromLatin1(row.suffix.data(), static_cast<qsizetype>(row.suffix.size()));
    QVERIFY(dialog.FileNameEdit()->text().endsWith(QStringLiteral("/walk.") + suffix));
    QCOMPARE(dialog.Format(), format);
    QCOMPARE(dialog.RangeButton()->isEnabled(), !row.singleFrame);
    QCOMPARE(dialog.ScaleBox()->isEnabled(), row.raster);
    QCOMPARE(dialog.Request().format, format);
    // What the command line reads from an output name.
    const std::optional<ExportFormat> named = export_format::FromFileName(QStringLiteral("out.") + suffix.toUpper());
    QVERIFY(named.has_value());
    QCOMPARE(*named == format, row.namedBySuffix);
    if (!row.namedBySuffix) QVERIFY(export_format::Row(*named).suffix == row.suffix);
  }

  // Choosing a kind gives the name its extension; single-frame kinds take
  // the shown frame and vector kinds no scale.
  void chosenKindRenamesAndSetsFrames() {
    CExportDialog dialog({1, 0}, true, QStringLiteral("walk"), *m_settings);
    dialog.SetFormat(ExportFormat::Mp4);
    QVERIFY(dialog.FileNameEdit()->text().endsWith(QLatin1String("/walk.mp4")));
    QVERIFY(dialog.RangeButton()->isEnabled());
    QVERIFY(dialog.ScaleBox()->isEnabled());
    dialog.RangeButton()->setChecked(true);
    dialog.SetFormat(ExportFormat::Svg);
    QVERIFY(dialog.FileNameEdit()->text().endsWith(QLatin1String("/walk.svg")));
    QVERIFY(!dialog.RangeButton()->isEnabled());
    QVERIFY(!dialog.ScaleBox()->isEnabled());
    QCOMPARE(dialog.Request().frames, (FrameRange{0, 0}));
    // A .png name keeps the sequence when that is the kind.
    dialog.SetFormat(ExportFormat::PngSequence);
    QTest::keyClick(dialog.FileNameEdit(), Qt::Key_End);
    QTest::keyClick(dialog.FileNameEdit(), Qt::Key_Backspace);
    QTest::keyClicks(dialog.FileNameEdit(), QStringLiteral("g"));
    QCOMPARE(dialog.Format(), ExportFormat::PngSequence);
  }

  void moviesGreyedWithoutEncoder() {
    CExportDialog dialog({1, 0}, false, QStringLiteral("walk"), *m_settings);
    for (ExportFormat format : export_format::All())
      QCOMPARE(IsEnabled(*dialog.FormatList(), format), !export_format::IsMovie(format));
    QVERIFY(!dialog.EncoderNote()->isHidden());
    QVERIFY(dialog.EncoderNote()->text().contains(QLatin1String("ffmpeg")));
    // A movie name cannot choose a greyed kind.
    dialog.FileNameEdit()->clear();
    QTest::keyClicks(dialog.FileNameEdit(), QStringLiteral("walk.gif"));
    QVERIFY(!export_format::IsMovie(dialog.Format()));

    CExportDialog withEncoder({1, 0}, true, QStringLiteral("walk"), *m_settings);
    QVERIFY(withEncoder.EncoderNote()->isHidden());
    QVERIFY(IsEnabled(*withEncoder.FormatList(), ExportFormat::Gif));
  }

  // Until a frame choice is kept, kinds of several frames take the whole
  // animation, and choosing one of them moves off the one frame shown.
  void severalFrameKindsTakeTheWholeAnimation_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<FrameRange>("frames");
    QTest::newRow("GIF") << ExportFormat::Gif << FrameRange{0, 4};
    QTest::newRow("MP4") << ExportFormat::Mp4 << FrameRange{0, 4};
    QTest::newRow("WebM") << ExportFormat::WebM << FrameRange{0, 4};
    QTest::newRow("PNG sequence") << ExportFormat::PngSequence << FrameRange{0, 4};
    QTest::newRow("PNG") << ExportFormat::Png << FrameRange{2, 2};
    QTest::newRow("SVG") << ExportFormat::Svg << FrameRange{2, 2};
  }

  void severalFrameKindsTakeTheWholeAnimation() {
    QFETCH(ExportFormat, format);
    QFETCH(FrameRange, frames);
    {
      CExportDialog chosen({5, 2}, true, QStringLiteral("walk"), *m_settings);
      chosen.SetFormat(format);
      QCOMPARE(chosen.Request().frames, frames);
    }
    m_settings->setValue(QStringLiteral("Export/Format"), static_cast<int>(format));
    CExportDialog restored({5, 2}, true, QStringLiteral("walk"), *m_settings);
    QCOMPARE(restored.Request().frames, frames);
    // A kept choice of the frame shown holds.
    m_settings->setValue(QStringLiteral("Export/UseRange"), false);
    CExportDialog kept({5, 2}, true, QStringLiteral("walk"), *m_settings);
    QCOMPARE(kept.Request().frames, (FrameRange{2, 2}));
  }

  // A saved drawing exports beside its file, an untitled one into the
  // folder used last.
  void startsInTheDrawingsFolder() {
    const QString last = m_dir->filePath(QStringLiteral("last"));
    m_settings->setValue(QStringLiteral("Export/Folder"), last);
    const QString beside = m_dir->filePath(QStringLiteral("drawings"));
    CExportDialog saved({1, 0, {}, beside}, true, QStringLiteral("walk.nmlf"), *m_settings);
    QCOMPARE(saved.FileNameEdit()->text(), beside + QStringLiteral("/walk.png"));
    CExportDialog untitled({1, 0}, true, QStringLiteral("無題"), *m_settings);
    QCOMPARE(untitled.FileNameEdit()->text(), last + QStringLiteral("/無題.png"));
  }

  // The size written follows the scale for pixels and is the picture's own
  // for vector kinds.
  void showsTheSizeWritten() {
    CExportDialog dialog({1, 0, QSize(200, 100)}, true, QStringLiteral("walk"), *m_settings);
    QVERIFY(!dialog.SizeNote()->isHidden());
    QCOMPARE(dialog.SizeNote()->text(), QStringLiteral("書き出す大きさ: 200 × 100 ピクセル"));
    dialog.ScaleBox()->setValue(2.5);
    QCOMPARE(dialog.SizeNote()->text(), QStringLiteral("書き出す大きさ: 500 × 250 ピクセル"));
    dialog.SetFormat(ExportFormat::Svg);
    QCOMPARE(dialog.SizeNote()->text(), QStringLiteral("書き出す大きさ: 200 × 100 ピクセル"));
    CExportDialog unknown({1, 0}, true, QStringLiteral("walk"), *m_settings);
    QVERIFY(unknown.SizeNote()->isHidden());
  }

  // The folder, kind, scale and frame choice come back the next time.
  void remembersLastChoices() {
    const QString folder = m_dir->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    {
      CExportDialog dialog({5, 2}, true, QStringLiteral("walk"), *m_settings);
      dialog.SetFormat(ExportFormat::Pdf);
      dialog.FileNameEdit()->setText(folder + QStringLiteral("/walk.pdf"));
      dialog.RangeButton()->setChecked(true);
      dialog.ScaleBox()->setValue(3);
      dialog.accept();
    }
    CExportDialog again({5, 2}, true, QStringLiteral("run"), *m_settings);
    QCOMPARE(again.Format(), ExportFormat::Pdf);
    QCOMPARE(again.FileNameEdit()->text(), folder + QStringLiteral("/run.pdf"));
    QVERIFY(again.RangeButton()->isChecked());
    QCOMPARE(again.Request().frames, (FrameRange{0, 4}));
    QCOMPARE(again.ScaleBox()->value(), 3.0);
  }

  // File > Export through the application: the dialog is accepted as it
  // stands, the canvas picture of the stage lands in the remembered folder
  // under the drawing's title, and the drawing stays as it was, unmodified.
  void menuCommandExportsTheCanvasPicture() {
    const QString settingsFile = m_dir->filePath(QStringLiteral("app.ini"));
    {
      QSettings settings(settingsFile, QSettings::IniFormat);
      settings.setValue(QStringLiteral("Export/Folder"), m_dir->path());
      settings.setValue(QStringLiteral("Export/Format"), static_cast<int>(ExportFormat::Png));
    }
    auto prompts = std::make_unique<FakePrompts>();
    FakePrompts* fake = prompts.get();
    CNimloStudioApp app(CNimloStudioApp::Options{std::move(prompts), settingsFile});
    QVERIFY(app.InitInstance({}));
    CMainFrame& frame = *app.GetMainWnd();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    CNimloStudioDoc& document = app.GetDocument();
    document.m_paths = {CBezierPath::FromPoints({{10, 40}, {10, 10}, {60, 10}, {60, 40}})};
    document.m_currentPath = 0;
    // The picture is the stage, whatever the canvas's size.
    const QSize size(Stage::kDefaultWidth, Stage::kDefaultHeight);

    QAction* item = frame.Action(ID_FILE_EXPORT);
    QVERIFY(item != nullptr);
    frame.UpdateCommandUI();
    QVERIFY(item->isEnabled());
    bool accepted = false;
    QTimer::singleShot(0, [&accepted] {
      if (auto* dialog = qobject_cast<CExportDialog*>(QApplication::activeModalWidget())) {
        dialog->accept();
        accepted = true;
      }
    });
    item->trigger();
    QVERIFY(accepted);
    QCOMPARE(fake->errors, QStringList());
    QCOMPARE(frame.statusBar()->currentMessage(), QStringLiteral("%1 に書き出しました。").arg(m_dir->filePath(QStringLiteral("無題.png"))));
    const QImage exported(m_dir->filePath(QStringLiteral("無題.png")));
    QCOMPARE(exported.convertToFormat(QImage::Format_RGB32),
             RenderCanvas(size, document.m_paths, -1, marquee::Absent()).convertToFormat(QImage::Format_RGB32));
    QVERIFY(!document.IsModified());
    QCOMPARE(document.m_currentPath, 0);
  }

  void menuExportsTheAnimation_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<bool>("range");
    QTest::addColumn<int>("playhead");
    QTest::addColumn<QList<int>>("frames");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("sequence of frames 1 to 2") << ExportFormat::PngSequence << true << 0 << QList<int>{1, 2}
                                              << QStringList{"walk_1.png", "walk_2.png"};
    QTest::newRow("sequence of the frame shown") << ExportFormat::PngSequence << false << 2 << QList<int>{2}
                                                << QStringList{"walk_2.png"};
    QTest::newRow("PNG of a range takes the frame shown") << ExportFormat::Png << true << 1 << QList<int>{1}
                                                         << QStringList{"walk.png"};
  }

  // File > Export of an opened animation: the frames come from the
  // document's layers (all of them, the bottom one first) at the frames
  // chosen, the shown one being the playhead's; a single-frame kind takes
  // the shown frame whatever range was set. The document stays unmodified,
  // with nothing to undo and its playhead where it was.
  void menuExportsTheAnimation() {
    QFETCH(ExportFormat, format);
    QFETCH(bool, range);
    QFETCH(int, playhead);
    QFETCH(QList<int>, frames);
    QFETCH(QStringList, files);
    const QString drawing = m_dir->filePath(QStringLiteral("walk.nmlf"));
    QVERIFY(CAnimationFile::Save(drawing.toStdString(), ThreeFrames()).Ok());
    QTemporaryDir out;
    const QString settingsFile = m_dir->filePath(QStringLiteral("app.ini"));
    {
      QSettings settings(settingsFile, QSettings::IniFormat);
      settings.setValue(QStringLiteral("Export/Folder"), out.path());
      settings.setValue(QStringLiteral("Export/Format"), static_cast<int>(format));
      settings.setValue(QStringLiteral("Export/UseRange"), range);
    }
    auto prompts = std::make_unique<FakePrompts>();
    FakePrompts* fake = prompts.get();
    CNimloStudioApp app(CNimloStudioApp::Options{std::move(prompts), settingsFile});
    QVERIFY(app.InitInstance({drawing}));
    CMainFrame& frame = *app.GetMainWnd();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    CNimloStudioDoc& document = app.GetDocument();
    document.MoveEditCellTo({0, playhead});
    QCOMPARE(document.EditFrame(), playhead);
    // The picture is the stage, whatever the canvas's size.
    const QSize size(Stage::kDefaultWidth, Stage::kDefaultHeight);

    bool accepted = false;
    QString startedIn;
    QTimer::singleShot(0, [&accepted, &startedIn, &out] {
      auto* dialog = qobject_cast<CExportDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      // The dialog starts beside the drawing; the files go elsewhere here.
      const QFileInfo proposed(dialog->FileNameEdit()->text());
      startedIn = proposed.absolutePath();
      dialog->FileNameEdit()->setText(out.filePath(proposed.fileName()));
      dialog->FirstFrameBox()->setValue(1);
      dialog->LastFrameBox()->setValue(2);
      dialog->accept();
      accepted = true;
    });
    frame.Action(ID_FILE_EXPORT)->trigger();
    QVERIFY(accepted);
    QCOMPARE(startedIn, QFileInfo(drawing).absolutePath());
    QCOMPARE(fake->errors, QStringList());
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
    QVERIFY(frame.statusBar()->currentMessage().contains(out.filePath(files.front())));
    std::vector<QImage> exported;
    for (qsizetype i = 0; i < files.size(); ++i) {
      const QImage image = QImage(out.filePath(files[i])).convertToFormat(QImage::Format_RGB32);
      const QImage expected =
          RenderCanvas(size, PictureAt(frames[i]), -1, marquee::Absent()).convertToFormat(QImage::Format_RGB32);
      QVERIFY2(image == expected, qPrintable(files[i]));
      for (const QImage& earlier : exported) QVERIFY2(image != earlier, "two frames exported alike");
      exported.push_back(image);
    }
    QVERIFY(!document.IsModified());
    QVERIFY(!document.CanUndo());
    QCOMPARE(document.EditFrame(), playhead);
  }

  // The stage decides the picture: File > Export and the command line write
  // the same pixels, the stage's size on its background, and cut what
  // reaches beyond its edge.
  void dialogAndCommandLineWriteTheSamePicture_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<uint>("background");  // 0xrrggbb
    QTest::newRow("a new document's stage") << 1280 << 720 << 0xFFFFFFu;
    QTest::newRow("full HD on grey") << 1920 << 1080 << 0x808080u;
    // The moving stroke of ThreeFrames starts at x 80: a narrower stage cuts it off.
    QTest::newRow("a stage smaller than the drawing") << 70 << 60 << 0xFFFFFFu;
  }

  void dialogAndCommandLineWriteTheSamePicture() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(uint, background);
    CAnimation animation = ThreeFrames();
    const Rgba colour{static_cast<std::uint8_t>(background >> 16), static_cast<std::uint8_t>(background >> 8),
                      static_cast<std::uint8_t>(background), 255};
    QVERIFY(animation.SetStage({width, height, colour}));
    const QString drawing = m_dir->filePath(QStringLiteral("staged.nmlf"));
    QVERIFY(CAnimationFile::Save(drawing.toStdString(), animation).Ok());
    QTemporaryDir out;
    const QString settingsFile = m_dir->filePath(QStringLiteral("staged.ini"));
    {
      QSettings settings(settingsFile, QSettings::IniFormat);
      settings.setValue(QStringLiteral("Export/Format"), static_cast<int>(ExportFormat::Png));
    }
    auto prompts = std::make_unique<FakePrompts>();
    FakePrompts* fake = prompts.get();
    CNimloStudioApp app(CNimloStudioApp::Options{std::move(prompts), settingsFile});
    QVERIFY(app.InitInstance({drawing}));
    QVERIFY(QTest::qWaitForWindowExposed(app.GetMainWnd()));
    const QString fromDialog = out.filePath(QStringLiteral("dialog.png"));
    QTimer::singleShot(0, [&fromDialog] {
      auto* dialog = qobject_cast<CExportDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      dialog->FileNameEdit()->setText(fromDialog);
      dialog->accept();
    });
    app.GetMainWnd()->Action(ID_FILE_EXPORT)->trigger();
    QCOMPARE(fake->errors, QStringList());

    const QString fromCommandLine = out.filePath(QStringLiteral("line.png"));
    QString printed;
    QString errors;
    QTextStream outText(&printed);
    QTextStream errText(&errors);
    QCOMPARE(CExportCommandLine::Run({"--export", fromCommandLine, drawing}, outText, errText), 0);

    const QImage dialogImage = QImage(fromDialog).convertToFormat(QImage::Format_RGB32);
    const QImage lineImage = QImage(fromCommandLine).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(dialogImage.size(), QSize(width, height));
    QVERIFY(dialogImage == lineImage);
    // A corner the drawing leaves empty shows the background.
    QCOMPARE(dialogImage.pixel(width - 1, height - 1), qRgb(colour.r, colour.g, colour.b));
    // The staying stroke, which passes near (12, 58), is in every picture.
    bool stroke = false;
    for (int y = 52; y < 60; ++y) {
      for (int x = 8; x < 17; ++x) stroke = stroke || qGray(dialogImage.pixel(x, y)) < 128;
    }
    QVERIFY(stroke);
  }

  void dialogRefusesWhatItMustNotReplace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("saying");
    // The drawing's own file, typed with its folder.
    QTest::newRow("the drawing itself") << QStringLiteral("walk.nmlf") << ExportFormat::Png << QString() << QString()
                                        << QStringLiteral("図面");
    QTest::newRow("a link to the drawing") << QStringLiteral("d.svg") << ExportFormat::Svg
                                           << QStringLiteral("link to the drawing") << QStringLiteral("d.svg")
                                           << QStringLiteral("図面");
    QTest::newRow("a named pipe") << QStringLiteral("p.pdf") << ExportFormat::Pdf << QStringLiteral("named pipe")
                                  << QStringLiteral("p.pdf") << QStringLiteral("パイプ");
    QTest::newRow("a sequence with a folder at its middle frame")
        << QStringLiteral("walk.png") << ExportFormat::PngSequence << QStringLiteral("folder")
        << QStringLiteral("walk_1.png") << QStringLiteral("walk_1.png");
    QTest::newRow("a sequence with a write-protected last frame")
        << QStringLiteral("walk.png") << ExportFormat::PngSequence << QStringLiteral("write-protected file")
        << QStringLiteral("walk_2.png") << QStringLiteral("walk_2.png");
  }

  // File > Export with a name the export may not write: the reason is
  // shown, the dialog comes back with the choices as they were, and neither
  // the drawing nor the folder has changed. The names checked are those the
  // command line checks, through the same exporter.
  void dialogRefusesWhatItMustNotReplace() {
    QFETCH(QString, name);
    QFETCH(ExportFormat, format);
    QFETCH(QString, blocker);
    QFETCH(QString, at);
    QFETCH(QString, saying);
    QTemporaryDir out;
    const QString drawing = out.filePath(QStringLiteral("walk.nmlf"));
    QVERIFY(CAnimationFile::Save(drawing.toStdString(), ThreeFrames()).Ok());
    QFile older(out.filePath(QStringLiteral("walk_0.png")));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("older");
    older.close();
    if (blocker == QLatin1String("link to the drawing")) {
      QVERIFY(QFile::link(drawing, out.filePath(at)));
    } else if (!blocker.isEmpty()) {
      QVERIFY(export_fixtures::MakeBlocker(blocker, out.filePath(at)));
    }
    const QStringList before = export_fixtures::FolderState(out.path());
    const QString settingsFile = m_dir->filePath(QStringLiteral("app.ini"));
    auto prompts = std::make_unique<FakePrompts>();
    FakePrompts* fake = prompts.get();
    CNimloStudioApp app(CNimloStudioApp::Options{std::move(prompts), settingsFile});
    QVERIFY(app.InitInstance({drawing}));
    QVERIFY(QTest::qWaitForWindowExposed(app.GetMainWnd()));

    const QString typed = out.filePath(name);
    int shown = 0;
    QString shownName;
    QTimer answer;
    answer.setInterval(10);
    connect(&answer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<CExportDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible()) return;
      if (++shown == 1) {
        dialog->SetFormat(format);
        dialog->FileNameEdit()->setText(typed);
        dialog->RangeButton()->setChecked(true);
        dialog->FirstFrameBox()->setValue(0);
        dialog->LastFrameBox()->setValue(2);
        dialog->accept();
      } else {
        shownName = dialog->FileNameEdit()->text();
        dialog->reject();
      }
    });
    answer.start();
    app.GetMainWnd()->Action(ID_FILE_EXPORT)->trigger();
    answer.stop();
    QCOMPARE(shown, 2);
    QCOMPARE(shownName, typed);
    QCOMPARE(fake->errors.size(), 1);
    QVERIFY2(fake->errors.front().contains(saying), qPrintable(fake->errors.front()));
    QCOMPARE(export_fixtures::FolderState(out.path()), before);
    QVERIFY(!app.GetDocument().IsModified());
  }

  // A movie's encoder works on after the last frame. Meanwhile the progress
  // dialog is up and says so, the window under it repaints, and Cancel
  // there stops the encoder and leaves no file.
  void encoderFinishingShowsProgress() {
    QTemporaryDir tools;
    QFile fakeEncoder(tools.filePath(QStringLiteral("ffmpeg")));
    QVERIFY(fakeEncoder.open(QIODevice::WriteOnly));
    fakeEncoder.write("#!/bin/sh\ncat >/dev/null\nexec sleep 30\n");
    fakeEncoder.close();
    QVERIFY(fakeEncoder.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools.path()) + ':' + path);
    m_settings->setValue(QStringLiteral("Export/Folder"), m_dir->path());
    m_settings->setValue(QStringLiteral("Export/Format"), static_cast<int>(ExportFormat::Mp4));
    m_settings->setValue(QStringLiteral("Export/UseRange"), true);
    const ListedFrames source({PictureAt(0), PictureAt(1), PictureAt(2)});
    FakePrompts prompts;
    PaintedWindow window;
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<CExportDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    const QString finishing = CStringTable::Load(IDS_EXPORT_FINISHING).arg(3);
    bool sawFinishing = false;
    bool repaintAsked = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
      auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
      if (progress == nullptr || !progress->isVisible() || progress->labelText() != finishing) return;
      sawFinishing = true;
      if (!repaintAsked) {
        window.painted = false;
        window.update();
        repaintAsked = true;
        return;
      }
      if (!window.painted) return;
      poll.stop();
      progress->findChild<QPushButton*>()->click();
    });
    poll.start();
    CExportCommand(source, QSize(200, 120), {}, prompts, *m_settings, &window).Run(QStringLiteral("walk"));
    qputenv("PATH", path);
    QVERIFY(sawFinishing);
    QVERIFY(window.painted);
    QCOMPARE(prompts.errors.size(), 1);
    QVERIFY(prompts.errors.front().contains(QStringLiteral("中止")));
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.mp4"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
             QStringList());
  }

  // A long export shows the frame count with a Cancel button; cancelling
  // there leaves no file and says so.
  void cancelFromProgressDialog() {
    {
      m_settings->setValue(QStringLiteral("Export/Folder"), m_dir->path());
      m_settings->setValue(QStringLiteral("Export/Format"), static_cast<int>(ExportFormat::PngSequence));
      m_settings->setValue(QStringLiteral("Export/UseRange"), true);
    }
    constexpr int kFrames = 400;
    std::vector<std::vector<CBezierPath>> frames;
    for (int i = 0; i < kFrames; ++i) frames.push_back({CBezierPath::FromPoints({{i, 0}, {i, 900}, {900, i}, {0, i}})});
    const ListedFrames source(std::move(frames));
    FakePrompts prompts;
    QWidget window;
    window.show();
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<CExportDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    QString label;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
      auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
      if (progress == nullptr || !progress->isVisible() || progress->value() < 1) return;
      label = progress->labelText();
      poll.stop();
      const QList<QPushButton*> buttons = progress->findChildren<QPushButton*>();
      QCOMPARE(buttons.size(), 1);
      QCOMPARE(buttons.front()->text(), QStringLiteral("キャンセル"));
      buttons.front()->click();
    });
    poll.start();
    CExportCommand(source, QSize(900, 900), {}, prompts, *m_settings, &window).Run(QStringLiteral("walk"));
    QVERIFY2(label.contains(QStringLiteral("/ %1").arg(kFrames)), qPrintable(label));
    QCOMPARE(prompts.errors.size(), 1);
    QVERIFY(prompts.errors.front().contains(QStringLiteral("中止")));
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.png"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
             QStringList());
  }

  // The item stands right after Save As, before printing and the separator,
  // with a prompt and a tooltip.
  void menuItemPlace() {
    const std::span<const PopupMenu> menus = command_table::MenuBar();
    const std::span<const MenuItem> file = menus.front().items;
    const auto saveAs = std::find_if(file.begin(), file.end(), [](const MenuItem& i) { return i.command == ID_FILE_SAVE_AS; });
    QVERIFY(saveAs != file.end() && saveAs + 3 < file.end());
    QCOMPARE((saveAs + 1)->command, ID_FILE_EXPORT);
    QCOMPARE(CStringTable::Load((saveAs + 1)->text), QStringLiteral("エクスポート(&E)..."));
    QCOMPARE((saveAs + 2)->command, ID_FILE_PRINT);
    QCOMPARE((saveAs + 3)->command, ID_SEPARATOR);
    QVERIFY(!CStringTable::Prompt(ID_FILE_EXPORT).isEmpty());
    QVERIFY(!CStringTable::Tip(ID_FILE_EXPORT).isEmpty());
  }

  void firstTimeDefaults() {
    CExportDialog dialog({5, 2}, true, QStringLiteral("walk"), *m_settings);
    const ExportRequest request = dialog.Request();
    QCOMPARE(request.format, ExportFormat::Png);
    QCOMPARE(request.scale, 1.0);
    QCOMPARE(request.frames, (FrameRange{2, 2}));
    QVERIFY(dialog.ExportButton()->isEnabled());
    dialog.FileNameEdit()->clear();
    QVERIFY(!dialog.ExportButton()->isEnabled());
  }

  // Smoothing is on the first time, switched by the keyboard, remembered,
  // and greyed for SVG, which a viewer smooths as it likes.
  void smoothingChoice() {
    {
      CExportDialog dialog({1, 0}, true, QStringLiteral("walk"), *m_settings);
      QVERIFY(dialog.Request().antialias);
      QVERIFY(dialog.AntialiasBox()->isEnabled());
      dialog.show();
      dialog.AntialiasBox()->setFocus();
      QTest::keyClick(dialog.AntialiasBox(), Qt::Key_Space);
      QVERIFY(!dialog.Request().antialias);
      dialog.SetFormat(ExportFormat::Svg);
      QVERIFY(!dialog.AntialiasBox()->isEnabled());
      dialog.SetFormat(ExportFormat::Pdf);
      QVERIFY(dialog.AntialiasBox()->isEnabled());
      dialog.accept();
    }
    CExportDialog again({1, 0}, true, QStringLiteral("walk"), *m_settings);
    QVERIFY(!again.AntialiasBox()->isChecked());
    QVERIFY(!again.Request().antialias);
  }

 private:
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<QSettings> m_settings;
};

QTEST_MAIN(TestExportDialog)
#include "TestExportDialog.moc"
