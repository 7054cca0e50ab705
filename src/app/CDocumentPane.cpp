/*
 * A form for the document's frame rate, frame count, stage size and background. Refresh carries
 * values from the document to the controls with their signals blocked, and the handlers carry a
 * user's change the other way, then read the document again so that the controls show what it
 * really holds. The document is fetched anew on each call and may be null, in which case nothing
 * is changed.
 */
#include "app/CDocumentPane.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <array>
#include <string_view>

#include "app/CSpinDragKey.h"
#include "app/CStringTable.h"
#include "app/RgbaColours.h"
#include "model/CNimloStudioDoc.h"

namespace {

constexpr QSize kFormUnits(140, 90);
constexpr QSize kSwatchSize(16, 16);
// The rates most films, videos and animations use, offered in the box.
constexpr std::array<std::string_view, 10> kCommonRates{"12", "15", "23.976", "24", "25",
                                                         "29.97", "30", "50", "59.94", "60"};

// Signals are blocked because a value coming from the document would otherwise return through
// valueChanged as if the user had edited it.
void ShowValue(QSpinBox* box, int value) {
  const QSignalBlocker quiet(box);
  // Rewriting the same value would throw away what the user is typing.
  if (box->value() != value) box->setValue(value);
}

QColor ToQColor(Rgba colour) { return QColor(colour.r, colour.g, colour.b); }

}  // namespace

CDocumentPane::CDocumentPane(QWidget* parent)
    : CPropertyView(kFormUnits, IDS_PANE_DOCUMENT_TITLE, parent),
      m_rate(new QComboBox(Form())),
      m_count(new QSpinBox(Form())),
      m_countKey(new CSpinDragKey(m_count)),
      m_width(new QSpinBox(Form())),
      m_widthKey(new CSpinDragKey(m_width)),
      m_height(new QSpinBox(Form())),
      m_heightKey(new CSpinDragKey(m_height)),
      m_background(new QPushButton(Form())) {
  m_chooseColour = [this](const QColor& initial, const QString& title) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(initial, this, title);
    // A cancelled dialog yields an invalid colour, passed on as no choice.
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  };
  auto* rateLabel = new QLabel(CStringTable::Load(IDS_DOCUMENT_FRAME_RATE), Form());
  rateLabel->setBuddy(m_rate);
  auto* countLabel = new QLabel(CStringTable::Load(IDS_DOCUMENT_FRAME_COUNT), Form());
  countLabel->setBuddy(m_count);
  auto* widthLabel = new QLabel(CStringTable::Load(IDS_DOCUMENT_STAGE_WIDTH), Form());
  widthLabel->setBuddy(m_width);
  auto* heightLabel = new QLabel(CStringTable::Load(IDS_DOCUMENT_STAGE_HEIGHT), Form());
  heightLabel->setBuddy(m_height);
  auto* backgroundLabel = new QLabel(CStringTable::Load(IDS_DOCUMENT_BACKGROUND), Form());
  backgroundLabel->setBuddy(m_background);

  m_rate->setEditable(true);
  // A typed rate is read when entered, never added to the list.
  m_rate->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string_view rate : kCommonRates) m_rate->addItem(QString::fromLatin1(rate.data(), rate.size()));
  m_rate->setToolTip(CStringTable::Load(IDS_DOCUMENT_FRAME_RATE_TIP));
  m_count->setRange(1, CLayer::kMaxFrames);
  for (QSpinBox* side : {m_width, m_height}) side->setRange(Stage::kMinSide, Stage::kMaxSide);
  // Without this each keystroke would change the document: typing 24 frames would set 2 on the
  // way.
  for (QSpinBox* box : {m_count, m_width, m_height}) box->setKeyboardTracking(false);
  m_background->setIconSize(kSwatchSize);

  QGridLayout* grid = Grid();
  grid->addWidget(rateLabel, 0, 0);
  grid->addWidget(m_rate, 0, 1);
  grid->addWidget(countLabel, 1, 0);
  grid->addWidget(m_count, 1, 1);
  grid->addWidget(widthLabel, 2, 0);
  grid->addWidget(m_width, 2, 1);
  grid->addWidget(heightLabel, 3, 0);
  grid->addWidget(m_height, 3, 1);
  grid->addWidget(backgroundLabel, 4, 0);
  grid->addWidget(m_background, 4, 1);
  FinishForm();
  setTabOrder(m_rate, m_count);
  setTabOrder(m_count, m_width);
  setTabOrder(m_width, m_height);
  setTabOrder(m_height, m_background);

  // This covers Enter and leaving the box; textActivated below covers a pick from the list.
  connect(m_rate->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { OnRateEntered(m_rate->lineEdit()->text()); });
  connect(m_rate, &QComboBox::textActivated, this, &CDocumentPane::OnRateEntered);
  connect(m_count, &QSpinBox::valueChanged, this, &CDocumentPane::OnCountChanged);
  connect(m_width, &QSpinBox::valueChanged, this, &CDocumentPane::OnStageSizeChanged);
  connect(m_height, &QSpinBox::valueChanged, this, &CDocumentPane::OnStageSizeChanged);
  connect(m_background, &QPushButton::clicked, this, &CDocumentPane::ChooseBackground);
}

void CDocumentPane::Refresh() {
  const CNimloStudioDoc* doc = Document();
  if (doc == nullptr) return;
  // While the user types a rate, what is typed stays until it is entered.
  if (!m_rate->lineEdit()->hasFocus() || !m_rate->lineEdit()->isModified())
    ShowRate(QString::fromStdString(doc->GetRate().DisplayText()));
  ShowValue(m_count, doc->GetFrameCount());
  const Stage& stage = doc->GetStage();
  ShowValue(m_width, stage.width);
  ShowValue(m_height, stage.height);
  const QString name = rgba_colours::Name(stage.background);
  // The button's text serves as the record of the colour last shown, so the swatch is drawn again
  // only when the name changes.
  if (m_background->text() != name) {
    m_background->setText(name);
    m_background->setIcon(rgba_colours::Swatch(stage.background, kSwatchSize));
  }
}

void CDocumentPane::ShowRate(const QString& text) {
  const QSignalBlocker quiet(m_rate);
  if (m_rate->currentText() != text) m_rate->setEditText(text);
  // Cleared even when the text already matches. Otherwise a box that keeps the focus would still
  // count as being typed in, and Refresh would go on leaving it alone.
  m_rate->lineEdit()->setModified(false);
}

void CDocumentPane::OnRateEntered(const QString& text) {
  CNimloStudioDoc* doc = Document();
  if (doc == nullptr) return;
  // Text that is no rate changes nothing in the document, and the box goes back to the current
  // rate below.
  if (const std::optional<FrameRate> rate = FrameRate::Parse(text.toStdString())) doc->SetRate(*rate);
  m_rate->lineEdit()->setModified(false);
  ShowRate(QString::fromStdString(doc->GetRate().DisplayText()));
}

void CDocumentPane::OnCountChanged(int count) {
  // The key comes from the box's CSpinDragKey, which lets the document treat the changes of one
  // drag as a single step.
  if (CNimloStudioDoc* doc = Document()) doc->SetFrameCount(count, m_countKey->Key());
  Refresh();
}

// Serves both boxes, so it reads both sides. It starts from a copy of the current stage to keep
// the background.
void CDocumentPane::OnStageSizeChanged() {
  if (CNimloStudioDoc* doc = Document()) {
    Stage stage = doc->GetStage();
    stage.width = m_width->value();
    stage.height = m_height->value();
    // A drag on either box is one step, as a drag on the count is.
    const std::uint64_t key = sender() == m_width ? m_widthKey->Key() : m_heightKey->Key();
    doc->SetStage(stage, key);
  }
  Refresh();
}

void CDocumentPane::ChooseBackground() {
  CNimloStudioDoc* doc = Document();
  if (doc == nullptr) return;
  const std::optional<QColor> chosen =
      m_chooseColour(ToQColor(doc->GetStage().background), CStringTable::Load(IDS_DOCUMENT_BACKGROUND_DIALOG));
  if (!chosen) return;
  // The stage is read again after the dialog, which runs its own event loop: a size changed in the
  // meantime is kept, and only the background is replaced.
  Stage stage = doc->GetStage();
  stage.background = rgba_colours::FromQColor(*chosen);
  // The stage shows no transparency: whatever alpha came is dropped.
  stage.background.a = 255;
  doc->SetStage(stage);
  Refresh();
}
