/*
 * Extends Qt's plain-text editor with a strip of line numbers, syntax colours, a marked line and
 * font steps. Qt's signals drive the strip: a new block count resizes it, a scroll or repaint of
 * the text is repeated on it, and an edit removes the mark. MarkLine sets markedLine_, which
 * ShowMark turns into a background and PaintLineNumbers into a red number. The strip's width
 * depends on the line count and the font, so a change of either must end in UpdateMargin.
 */
#include "calculator/program_editor.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QWheelEvent>
#include <algorithm>

#include "calculator/core/syntax_spans.h"
#include "qt/qt_text.h"

namespace bromwich {

namespace {

constexpr int kMinPoints = 6;
constexpr int kMaxPoints = 40;

QTextCharFormat Format(const QColor& color, bool bold = false, bool italic = false) {
  QTextCharFormat format;
  format.setForeground(color);
  if (bold) format.setFontWeight(QFont::Bold);
  format.setFontItalic(italic);
  return format;
}

class LanguageHighlighter : public QSyntaxHighlighter {
 public:
  explicit LanguageHighlighter(QTextDocument* document)
      : QSyntaxHighlighter(document), words_(BuildSyntaxWords()) {}

 protected:
  // Each line is coloured by itself; no state passes from one block to the next. The word tables
  // are built once with the highlighter and serve each call.
  void highlightBlock(const QString& line) override {
    for (const SyntaxSpan& span : SyntaxSpans(ToText(line), words_)) {
      // Start and end are converted separately, as a character inside the span may take two units
      // and the length in code points would then be too short.
      setFormat(CharIndex(line, span.start),
                CharIndex(line, span.start + span.length) - CharIndex(line, span.start),
                FormatOf(span.kind));
    }
  }

 private:
  // Spans count code points; the block counts UTF-16 units.
  static int CharIndex(const QString& line, int codePoints) {
    // A high surrogate counts for two units: in a line of one such character followed by "=1",
    // code point 2 is unit 3. A count beyond the line stops at its end.
    int units = 0;
    for (int k = 0; k < codePoints && units < line.size(); ++k) {
      units += line.at(units).isHighSurrogate() ? 2 : 1;
    }
    return units;
  }
  static QTextCharFormat FormatOf(SyntaxKind kind) {
    switch (kind) {
      case SyntaxKind::Keyword:
        return Format(QColor(0, 0, 160), true);
      case SyntaxKind::Function:
        return Format(QColor(0, 110, 110));
      case SyntaxKind::Constant:
        return Format(QColor(130, 0, 130));
      case SyntaxKind::Number:
        return Format(QColor(170, 80, 0));
      // Comment leaves the switch and takes the return below, which also gives a result for a
      // value outside the enum.
      case SyntaxKind::Comment:
        break;
    }
    return Format(QColor(0, 128, 0), false, true);
  }

  SyntaxWords words_;
};

// The system's fixed-pitch font, with the CJK gothic font the project installs for the Japanese
// glyphs.
QFont EditorFont(const QFont& base) {
  // Only the point size comes from the base font. Qt tries the families below in order, so the
  // last supplies glyphs the others lack.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(base.pointSize());
  font.setStyleHint(QFont::Monospace);
  font.setFamilies(
      {QStringLiteral("DejaVu Sans Mono"), font.family(), QStringLiteral("IPAGothic")});
  return font;
}

}  // namespace

class ProgramEditor::LineNumbers : public QWidget {
 public:
  explicit LineNumbers(ProgramEditor* editor) : QWidget(editor), editor_(editor) {}
  QSize sizeHint() const override { return {editor_->LineNumberWidth(), 0}; }

 protected:
  // firstVisibleBlock and contentOffset are protected in QPlainTextEdit, so the strip leaves its
  // painting to the editor.
  void paintEvent(QPaintEvent* event) override { editor_->PaintLineNumbers(event); }

 private:
  ProgramEditor* editor_;
};

ProgramEditor::ProgramEditor(QWidget* parent)
    : QPlainTextEdit(parent), lineNumbers_(new LineNumbers(this)) {
  setFont(EditorFont(font()));
  // The document is the highlighter's parent and deletes it, so no pointer is kept.
  new LanguageHighlighter(document());
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateMargin(); });
  // A nonzero dy is a vertical scroll, and the strip's pixels move along; otherwise only the rows
  // of the changed rectangle are repainted.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy != 0) {
      lineNumbers_->scroll(0, dy);
    } else {
      lineNumbers_->update(0, rect.y(), lineNumbers_->width(), rect.height());
    }
  });
  // An edit takes the mark of a failure away: the line it marked may be gone.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (markedLine_ >= 0) MarkLine(-1);
  });
  // The first margin is set by hand, since no change of the block count announces it.
  UpdateMargin();
}

int ProgramEditor::LineNumberWidth() const {
  int digits = 1;
  for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digits;
  return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 2);
}

void ProgramEditor::UpdateMargin() {
  // The margin frees the space and the strip fills it; both need the same width, or the numbers
  // would cover text.
  setViewportMargins(LineNumberWidth(), 0, 0, 0);
  const QRect area = contentsRect();
  lineNumbers_->setGeometry(area.left(), area.top(), LineNumberWidth(), area.height());
}

void ProgramEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  UpdateMargin();
}

void ProgramEditor::PaintLineNumbers(QPaintEvent* event) {
  QPainter painter(lineNumbers_);
  painter.fillRect(event->rect(), QColor(240, 240, 240));
  QTextBlock block = firstVisibleBlock();
  // Walks down from the first visible block, adding heights. A wrapped line is one block, so its
  // number stands beside its first row only.
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= event->rect().bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    if (block.isVisible() && top + height >= event->rect().top()) {
      const bool marked = block.blockNumber() == markedLine_;
      painter.setPen(marked ? QColor(192, 0, 0) : QColor(120, 120, 120));
      painter.drawText(0, top, lineNumbers_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                       QString::number(block.blockNumber() + 1));
    }
    block = block.next();
    top += height;
  }
}

void ProgramEditor::MarkLine(int line) {
  // A line outside the text counts as no mark: with 10 lines, 9 is the last valid value and 10
  // becomes -1.
  markedLine_ = line >= 0 && line < blockCount() ? line : -1;
  ShowMark();
  lineNumbers_->update();
  // Removing a mark stops here, so the cursor and the scroll position stay where the user has them
  // while editing.
  if (markedLine_ < 0) return;
  QTextCursor cursor(document()->findBlockByNumber(markedLine_));
  setTextCursor(cursor);
  centerCursor();
}

void ProgramEditor::ShowMark() {
  QList<QTextEdit::ExtraSelection> marks;
  if (markedLine_ >= 0) {
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(QColor(255, 220, 220));
    // The cursor selects nothing, so without this property no background would show.
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    mark.cursor = QTextCursor(document()->findBlockByNumber(markedLine_));
    marks.push_back(mark);
  }
  // Replaces the previous list; an empty one takes the old mark away.
  setExtraSelections(marks);
}

void ProgramEditor::StepFont(int steps) {
  QFont f = font();
  f.setPointSize(std::clamp(f.pointSize() + steps, kMinPoints, kMaxPoints));
  setFont(f);
  // The block count is unchanged, but the digits now have another width.
  UpdateMargin();
}

void ProgramEditor::wheelEvent(QWheelEvent* event) {
  // Takes Ctrl alone, and one event is one step however far the wheel turned.
  if (event->modifiers() == Qt::ControlModifier && event->angleDelta().y() != 0) {
    StepFont(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
    return;
  }
  QPlainTextEdit::wheelEvent(event);
}

void ProgramEditor::keyPressEvent(QKeyEvent* event) {
  // Unlike the wheel, other modifiers may be held as well, since "+" needs Shift on many
  // keyboards.
  if (event->modifiers() & Qt::ControlModifier) {
    if (event->key() == Qt::Key_Equal || event->key() == Qt::Key_Plus) {
      StepFont(1);
      return;
    }
    if (event->key() == Qt::Key_Minus) {
      StepFont(-1);
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

}  // namespace bromwich
