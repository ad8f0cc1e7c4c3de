#include "tools/windows/derive_function_dialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "document/numbers.h"
#include "engine/evaluate.h"
#include "platform/message_service.h"
#include "tools/quadratic.h"
#include "view/graph_view.h"
#include "platform/qt/accessible_names.h"

namespace zw {

namespace {

QLineEdit* Field(const QString& name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  return field;
}

}  // namespace

TForm16::TForm16(ProjectDocument& doc, GraphView& view, const FunctionLibraries* libraries,
                 MessageService& messages, std::int8_t& pointPickSlot, QWidget* parent)
    : QDialog(parent),
      doc_(doc),
      view_(view),
      libraries_(libraries),
      messages_(messages),
      pointPickSlot_(pointPickSlot) {
  setObjectName(QStringLiteral("Form16"));
  setWindowTitle(QStringLiteral("Funktion herleiten"));
  setModal(true);

  auto* intro = new QLabel(QStringLiteral("Geben Sie die bekannten Daten an, um eine Funktion der "
                                          "Form f(x)=a*x²+b*x+c herzuleiten."),
                           this);
  intro->setWordWrap(true);

  auto* data = new QGroupBox(QStringLiteral("Angabe der bekannten Daten"), this);
  auto* grid = new QGridLayout(data);
  const char* letters[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    known_[i] = new QCheckBox(QStringLiteral("&") + QChar('a' + i) + QStringLiteral(":"), data);
    known_[i]->setObjectName(QStringLiteral("CheckBox_") + QLatin1String(letters[i]));
    coefficients_[i] = Field(QStringLiteral("Edit_") + QLatin1String(letters[i]), data);
    grid->addWidget(known_[i], i, 0);
    grid->addWidget(coefficients_[i], i, 1, 1, 4);
    connect(known_[i], &QCheckBox::clicked, this, &TForm16::CheckBoxClick);
    connect(known_[i], &QCheckBox::toggled, this, &TForm16::ClearResult);
    connect(coefficients_[i], &QLineEdit::textChanged, this, &TForm16::ClearResult);
  }
  pointsLabel_ = new QLabel(data);
  pointsLabel_->setObjectName(QStringLiteral("Label_Points"));
  grid->addWidget(pointsLabel_, 3, 0, 1, 5);
  for (int n = 1; n <= 3; ++n) {
    PointRow& row = points_[n - 1];
    const QString number = QString::number(n);
    row.labelX = new QLabel(QStringLiteral("X:"), data);
    row.labelX->setObjectName(QStringLiteral("Label_X") + number);
    row.x = Field(QStringLiteral("Edit_X") + number, data);
    row.labelY = new QLabel(QStringLiteral("Y:"), data);
    row.labelY->setObjectName(QStringLiteral("Label_Y") + number);
    row.y = Field(QStringLiteral("Edit_Y") + number, data);
    row.pick = new QPushButton(QStringLiteral("..."), data);
    row.pick->setObjectName(QStringLiteral("Button_P") + number);
    row.pick->setProperty("tag", n);
    row.pick->setAutoDefault(false);
    row.pick->setFixedWidth(28);
    const QString point = QStringLiteral("Punkt ") + number;
    NameControl(row.x, point + QStringLiteral(": X"));
    NameControl(row.y, point + QStringLiteral(": Y"));
    NameControl(row.pick, point + QStringLiteral(" auf dem Graphen wählen"),
                QStringLiteral("Schließt das Fenster bis zu einem Klick in das Schaubild"));
    grid->addWidget(row.labelX, 3 + n, 0);
    grid->addWidget(row.x, 3 + n, 1);
    grid->addWidget(row.labelY, 3 + n, 2);
    grid->addWidget(row.y, 3 + n, 3);
    grid->addWidget(row.pick, 3 + n, 4);
    connect(row.pick, &QPushButton::clicked, this, [this, n] { Button_PClick(n); });
    connect(row.x, &QLineEdit::textChanged, this, &TForm16::ClearResult);
    connect(row.y, &QLineEdit::textChanged, this, &TForm16::ClearResult);
  }

  auto* find = new QPushButton(QStringLiteral("Funktion &herleiten"), this);
  find->setObjectName(QStringLiteral("Button_FindFunction"));
  find->setDefault(true);
  connect(find, &QPushButton::clicked, this, &TForm16::Button_FindFunctionClick);

  auto* resultBox = new QGroupBox(QStringLiteral("Resultat"), this);
  result_ = Field(QStringLiteral("Edit_Result"), resultBox);
  result_->setReadOnly(true);
  // Wide enough for the message that no function fits, which read from its end says the
  // opposite ("eine Funktion erfüllt ...").
  result_->setMinimumWidth(result_->fontMetrics().horizontalAdvance(QString::fromUtf8(kNoQuadratic)) +
                           4 * result_->fontMetrics().averageCharWidth());
  copy_ = new QPushButton(QStringLiteral("In die Zwischenablage &kopieren"), resultBox);
  copy_->setObjectName(QStringLiteral("Button_Copy"));
  copy_->setAutoDefault(false);
  asFunction_ = new QPushButton(QStringLiteral("Als diese &Funktion speichern:"), resultBox);
  asFunction_->setObjectName(QStringLiteral("Button_AsFunction"));
  asFunction_->setAutoDefault(false);
  functions_ = new QComboBox(resultBox);
  functions_->setObjectName(QStringLiteral("ComboBox_Functions"));
  for (char c = 'a'; c <= 'z'; ++c) functions_->addItem(QString(QChar(c)) + QStringLiteral("(x)"));
  NameControl(functions_, QStringLiteral("Funktion, als die gespeichert wird"));
  connect(copy_, &QPushButton::clicked, this, &TForm16::Button_CopyClick);
  connect(asFunction_, &QPushButton::clicked, this, &TForm16::Button_AsFunctionClick);
  connect(functions_, &QComboBox::currentIndexChanged, this, &TForm16::ComboBox_FunctionsChange);
  auto* resultLayout = new QGridLayout(resultBox);
  resultLayout->addWidget(result_, 0, 0, 1, 2);
  resultLayout->addWidget(copy_, 1, 0, 1, 2);
  resultLayout->addWidget(asFunction_, 2, 0);
  resultLayout->addWidget(functions_, 2, 1);

  auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
  close->setObjectName(QStringLiteral("Button_Close"));
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch();
  closeRow->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(data);
  layout->addWidget(find, 0, Qt::AlignLeft);
  layout->addWidget(resultBox);
  layout->addLayout(closeRow);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setMinimumWidth(380);
}

void TForm16::showEvent(QShowEvent* event) {
  if (pointPickSlot_ >= 1 && pointPickSlot_ <= 3) {
    const PointRow& row = points_[pointPickSlot_ - 1];
    const QPoint p = PointerPosition ? PointerPosition() : QPoint();
    const ViewSettings& v = doc_.View;
    row.x->setText(QString::fromStdString(FormatMaxDecimals((p.x() - v.Midpoint.X) / v.xScale, 6)));
    row.y->setText(QString::fromStdString(FormatMaxDecimals((v.Midpoint.Y - p.y()) / v.yScale, 6)));
    pointPickSlot_ = 0;
  } else if (pointPickSlot_ == -1) {
    pointPickSlot_ = 0;
  } else {
    pointPickSlot_ = 0;
    for (int i = 0; i < 3; ++i) {
      coefficients_[i]->clear();
      known_[i]->setChecked(false);
    }
    CheckBoxClick();
    for (PointRow& row : points_) {
      row.x->clear();
      row.y->clear();
    }
    functions_->setCurrentIndex(-1);
    ClearResult();
  }
  QDialog::showEvent(event);
}

void TForm16::CheckBoxClick() {
  int unknowns = 0;
  for (int i = 0; i < 3; ++i) {
    coefficients_[i]->setEnabled(known_[i]->isChecked());
    unknowns += !known_[i]->isChecked();
  }
  pointsLabel_->setText(QString::number(unknowns) + QStringLiteral(" Punkt(e):"));
  for (int n = 0; n < 3; ++n) {
    const bool on = n < unknowns;
    const PointRow& row = points_[n];
    for (QWidget* w : {static_cast<QWidget*>(row.labelX), static_cast<QWidget*>(row.x),
                       static_cast<QWidget*>(row.labelY), static_cast<QWidget*>(row.y),
                       static_cast<QWidget*>(row.pick)})
      w->setEnabled(on);
  }
}

void TForm16::ClearResult() {
  // A result stands only for the inputs it was derived from.
  result_->clear();
  copy_->setEnabled(false);
  UpdateAsFunction();
}

void TForm16::UpdateAsFunction() {
  asFunction_->setEnabled(functions_->currentIndex() >= 0 && copy_->isEnabled());
}

void TForm16::ComboBox_FunctionsChange() { UpdateAsFunction(); }

void TForm16::Button_PClick(int row) {
  pointPickSlot_ = static_cast<std::int8_t>(row);
  reject();
}

void TForm16::Button_FindFunctionClick() {
  QuadraticData data;
  auto read = [this](QLineEdit* field, Real& value) {
    bool undefined = false;
    const Real x = 0;
    value = Evaluate(EvalEnvironment{&doc_.Functions, libraries_}, field->text().toStdString(),
                     undefined, doc_.Constants, x);
    return !undefined;
  };
  for (int i = 0; i < 3; ++i) {
    data.Known[i] = known_[i]->isChecked();
    const bool ok = (!data.Known[i] || read(coefficients_[i], data.Coefficients[i])) &&
                    (!points_[i].x->isEnabled() ||
                     (read(points_[i].x, data.X[i]) && read(points_[i].y, data.Y[i])));
    if (!ok) {
      // The last result came from inputs that no longer hold (a constant changed, say).
      ClearResult();
      messages_.Warning("Überprüfen Sie Ihre Angaben auf Korrektheit.",
                        kInvalidInputCaption);
      return;
    }
  }
  const std::optional<Quadratic> q = DeriveQuadratic(data);
  {
    const QSignalBlocker blocker(result_);
    result_->setText(QString::fromStdString(q ? QuadraticTerm(*q) : std::string(kNoQuadratic)));
    result_->setCursorPosition(0);  // a long text reads from its start
  }
  copy_->setEnabled(q.has_value());
  UpdateAsFunction();
}

void TForm16::Button_CopyClick() { QGuiApplication::clipboard()->setText(result_->text()); }

void TForm16::Button_AsFunctionClick() {
  const int n = functions_->currentIndex();
  if (n < 0 || !copy_->isEnabled()) return;
  FunctionSlot& slot = doc_.Functions[static_cast<std::size_t>(n)];
  slot.EntryText = slot.Term = result_->text().toStdString();
  slot.Enabled = true;
  const ChangeHub::Action takeOver(doc_.Changes);
  doc_.Report({ChangeKind::SlotProperties, n});  // no family members left from before
  doc_.Report({ChangeKind::Term, n});
}

}  // namespace zw
