#include "tools/windows/comment_editor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/login_name.h"
#include "platform/message_service.h"
#include "tools/comments.h"
#include "platform/qt/accessible_names.h"

namespace zw {

namespace {

const QDate kDayZero(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

}  // namespace

double CommentDateNow() {
  const QDateTime now = QDateTime::currentDateTime();
  return static_cast<double>(kDayZero.daysTo(now.date())) +
         now.time().msecsSinceStartOfDay() / kMsPerDay;
}

QString CommentDateText(double days) {
  const double whole = std::floor(days);
  const QDate date = kDayZero.addDays(static_cast<qint64>(whole));
  const QTime time = QTime::fromMSecsSinceStartOfDay(
      static_cast<int>(std::lround((days - whole) * kMsPerDay)) % 86400000);
  const QLocale locale = QLocale::system();
  return locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') +
         locale.toString(time, QLocale::LongFormat);
}

TForm26::TForm26(ProjectDocument& doc, MessageService& messages, int index, QWidget* parent)
    : QWidget(parent, Qt::Tool), doc_(doc), messages_(messages), index_(index) {
  setObjectName(QStringLiteral("Form26"));
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(318, 142);
  setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  Author = [] { return LoginName(); };
  Now = [] { return CommentDateNow(); };

  key_ = new QComboBox(this);
  key_->setObjectName(QStringLiteral("ComboBox_Key"));
  key_->setEditable(true);
  key_->setInsertPolicy(QComboBox::NoInsert);
  caption_ = new QLineEdit(this);
  caption_->setObjectName(QStringLiteral("Edit_Caption"));
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("Memo_Comment"));
  text_->setTabChangesFocus(false);
  NameControl(text_, QStringLiteral("Text des Kommentars"),
              QStringLiteral("Tab schreibt einen Tabulator; Strg+Tab geht zum nächsten Feld"));
  NameControl(key_, QStringLiteral("Schlüssel"));
  NameControl(key_->lineEdit(), QStringLiteral("Schlüssel"));
  info_ = new QLabel(this);
  info_->setObjectName(QStringLiteral("Panel_Info"));
  info_->setFrameShape(QFrame::StyledPanel);
  auto* ok = new QPushButton(QStringLiteral("Schließen und s&peichern"), this);
  ok->setObjectName(QStringLiteral("Button_OK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Schließen und nicht speichern"), this);
  cancel->setObjectName(QStringLiteral("Button_Cancel"));
  connect(ok, &QPushButton::clicked, this, [this] { Button_OKClick(); });
  connect(cancel, &QPushButton::clicked, this, &TForm26::Button_CancelClick);

  auto* keyLabel = new QLabel(QStringLiteral("Sch&lüssel:"), this);
  keyLabel->setBuddy(key_);
  auto* captionLabel = new QLabel(QStringLiteral("&Bezeichnung:"), this);
  captionLabel->setBuddy(caption_);
  auto* fields = new QGridLayout;
  fields->addWidget(keyLabel, 0, 0);
  fields->addWidget(key_, 0, 1);
  fields->addWidget(captionLabel, 1, 0);
  fields->addWidget(caption_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(text_, 1);
  layout->addLayout(buttons);
  layout->addWidget(info_);
  resize(420, 300);
  ShowComment();
  const auto changed = [this] {
    if (WorkChanged) WorkChanged();
  };
  connect(key_, &QComboBox::editTextChanged, this, changed);
  connect(caption_, &QLineEdit::textChanged, this, changed);
  connect(text_, &QPlainTextEdit::textChanged, this, changed);
}

TForm26::~TForm26() = default;

void TForm26::ShowComment() {
  for (const std::string& key : CommentKeys(doc_.Comments)) key_->addItem(QString::fromStdString(key));
  const bool known = index_ >= 0 && static_cast<std::size_t>(index_) < doc_.Comments.size();
  if (!known) {
    index_ = -1;
    setWindowTitle(QStringLiteral("Neuer Kommentar"));
    key_->setEditText(QString());
    info_->setText(QString::fromUtf8(kNewCommentStatus));
  } else {
    const TComment& c = doc_.Comments[static_cast<std::size_t>(index_)];
    setWindowTitle(QStringLiteral("Kommentar: ") + QString::fromStdString(c.Caption));
    startKey_ = c.Key;
    startCaption_ = c.Caption;
    startText_ = c.Text;
    key_->setEditText(QString::fromStdString(c.Key));
    caption_->setText(QString::fromStdString(c.Caption));
    text_->setPlainText(QString::fromStdString(CommentTextForField(c.Text)));
    info_->setText(CommentDateText(c.Date) + QStringLiteral(" / ") + QString::fromStdString(c.Author));
  }
}

void TForm26::Prefill(const std::string& key, const std::string& caption) {
  key_->setEditText(QString::fromStdString(key));
  caption_->setText(QString::fromStdString(caption));
}

void TForm26::Present() {
  QWidget* focused = focusWidget();
  if (focused == nullptr || focused == this) text_->setFocus();
  show();
  raise();
  activateWindow();
}

bool TForm26::Changed() const {
  return key_->currentText().toStdString() != startKey_ ||
         caption_->text().toStdString() != startCaption_ ||
         CommentTextFromField(text_->toPlainText().toStdString()) != startText_;
}

bool TForm26::AddPendingWork(std::vector<TComment>& comments) const {
  if (!Changed()) return false;
  std::string key = key_->currentText().toStdString();
  std::string caption = caption_->text().toStdString();
  const std::string text = CommentTextFromField(text_->toPlainText().toStdString());
  const bool known = index_ >= 0 && static_cast<std::size_t>(index_) < comments.size();
  if (!known && text.empty()) return false;  // only prefilled (Ctrl+K): nothing typed yet
  if (CommentRefusal(comments, known ? index_ : -1, key, caption)) {
    if (known) {
      key = comments[static_cast<std::size_t>(index_)].Key;
      caption = comments[static_cast<std::size_t>(index_)].Caption;
    } else {
      if (key.empty()) key = "Allgemein";
      for (int n = 1; n == 1 || CommentRefusal(comments, -1, key, caption); ++n)
        caption = n == 1 ? "Entwurf" : "Entwurf " + std::to_string(n);
    }
  }
  StoreComment(comments, known ? index_ : -1, key, caption, text, Author(), Now());
  return true;
}

bool TForm26::Button_OKClick() {
  const std::string key = key_->currentText().toStdString();
  const std::string caption = caption_->text().toStdString();
  std::string text = CommentTextFromField(text_->toPlainText().toStdString());
  if (const std::optional<std::string> refusal = CommentRefusal(doc_.Comments, index_, key, caption)) {
    messages_.Warning(*refusal, kInvalidInputCaption);
    return false;
  }
  std::string oldKey, oldCaption;
  if (index_ >= 0) {
    const TComment& c = doc_.Comments[static_cast<std::size_t>(index_)];
    oldKey = c.Key;
    oldCaption = c.Caption;
    // The comments window may have changed the text since this editor opened: an unchanged
    // editor text keeps that change, and two different changes are not overwritten unasked.
    if (c.Text != startText_) {
      if (text == startText_) {
        text = c.Text;
      } else if (text != c.Text) {
        switch (messages_.Question(
            "Der Text dieses Kommentars wurde inzwischen im Fenster \"Kommentare\" geändert. "
            "Soll er durch den Text dieses Editors ersetzt werden?",
            "Kommentar: " + caption)) {
          case QuestionAnswer::Yes: break;
          case QuestionAnswer::No: text = c.Text; break;
          case QuestionAnswer::Cancel: return false;
        }
      }
    }
  }
  {
    // The comments window shows the saved comment before the step ends.
    const ChangeHub::Action save(doc_.Changes);
    index_ = StoreComment(doc_.Comments, index_, key, caption, text, Author(), Now());
    doc_.Report({ChangeKind::Comments});
    if (Saved) Saved(index_, oldKey, oldCaption);
  }
  close();
  return true;
}

void TForm26::Button_CancelClick() { close(); }

void TForm26::closeEvent(QCloseEvent* event) {
  if (Closing) Closing(this);
  Closing = nullptr;
  QWidget::closeEvent(event);
}

void TForm26::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Button_CancelClick();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace zw
