/*
 * Looks for the swept names in a program, statement by statement, and either comments out the
 * plain number assigned to each or returns the reason for refusing. PrepareSweptProgram lends a
 * session's context to ProgramScan, whose Run checks the names first, then pulls statements from
 * StatementWalk, and edits the text only when nothing was refused. The walk carries its place
 * (Main or a Function, the depth, the parameters) from one statement to the next, so it is read
 * once, from the start, and Page and Parameters belong to the statement last returned.
 */
#include "sweep/swept_program.h"

#include <cstddef>

#include "language/interpreter/analysis/statement_kind.h"
#include "language/interpreter/analysis/statement_pieces.h"
#include "language/interpreter/analysis/statement_text.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"

namespace bromwich {

namespace {

// Every character beyond ASCII counts as part of a name, so a name in Greek or Japanese letters is
// not split.
bool IsNameCharacter(char32_t c) {
  return c == U'_' || (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') ||
         (c >= U'A' && c <= U'Z') || c > 0x7F;
}

// A digit may stand inside a name but not first: x1 passes, 1x and the empty text do not.
bool IsValidName(TextView name) {
  if (name.empty() || (name.front() >= U'0' && name.front() <= U'9')) return false;
  for (const char32_t c : name) {
    if (!IsNameCharacter(c)) return false;
  }
  return true;
}

// Whether the piece holds the word (compared as the language compares names).
bool HoldsWord(const InterpreterContext& context, TextView piece, TextView word) {
  for (std::size_t start = 0; start < piece.size();) {
    if (!IsNameCharacter(piece[start])) {
      ++start;
      continue;
    }
    // The whole run of name characters is compared, so looking for x finds it in "2*x" but not in
    // "x1" or "max".
    std::size_t end = start;
    while (end < piece.size() && IsNameCharacter(piece[end])) ++end;
    if (SameName(context, piece.substr(start, end - start), word)) return true;
    start = end;
  }
  return false;
}

// The destination name of "name = …" or "name(i) = …"; empty for anything else.
TextView AssignedName(TextView piece) {
  const std::size_t eq = piece.find(U'=');
  if (eq == TextView::npos) return {};
  // Whatever stands left of the first = must be one name: "If a = 1" leaves "If a", whose blank
  // makes it invalid, so a comparison after a keyword gives no name.
  TextView left = TrimmedView(piece.substr(0, eq));
  if (const std::size_t paren = left.find(U'('); paren != TextView::npos) {
    left = TrimmedView(left.substr(0, paren));
  }
  return IsValidName(left) ? left : TextView{};
}

// Numbers and arithmetic alone: digits, a decimal point, an exponent, + − * / ^ and parentheses.
bool IsConstantExpression(TextView text) {
  bool digit = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c >= U'0' && c <= U'9') {
      digit = true;
      continue;
    }
    const bool afterNumber =
        i > 0 && ((text[i - 1] >= U'0' && text[i - 1] <= U'9') || text[i - 1] == U'.');
    // An exponent letter counts only right after a digit or a point: 1E-3 passes, while in 2*E the
    // letter follows * and the text is refused as depending on a variable.
    if ((c == U'E' || c == U'e') && afterNumber) continue;
    if (TextView(U".+-*/^() \t").find(c) == TextView::npos) return false;
  }
  // At least one digit is required, so an empty value or "()" is no constant.
  return digit;
}

// The parameter names of "Name(a, b)".
std::vector<Text> ParameterNames(TextView header) {
  std::vector<Text> names;
  const std::size_t open = header.find(U'('), close = header.rfind(U')');
  if (open == TextView::npos || close == TextView::npos || close < open) return names;
  // "F()" leaves nothing inside and so gives no names, the same as a header without parentheses.
  TextView inside = header.substr(open + 1, close - open - 1);
  while (!inside.empty()) {
    const std::size_t comma = inside.find(U',');
    names.emplace_back(Trim(inside.substr(0, comma)));
    inside = comma == TextView::npos ? TextView{} : inside.substr(comma + 1);
  }
  return names;
}

struct Line {
  std::size_t begin = 0;  // of its text in the program
  int pieces = 0;         // statement pieces on it
};

// Where each line begins (CR LF, a lone CR or LF ends a line, as the statement pieces are cut).
std::vector<std::size_t> LineStarts(const Text& program) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < program.size(); ++i) {
    // Steps onto the LF of a CR LF pair so that the pair ends one line, not two: "a\r\nb" gives
    // the starts 0 and 3.
    if (program[i] == U'\r' && i + 1 < program.size() && program[i + 1] == U'\n') ++i;
    if (program[i] == U'\r' || program[i] == U'\n') starts.push_back(i + 1);
  }
  return starts;
}

Text LineRefusal(int line, TextView statement, TextView name, TextView why) {
  return U"line " + FromUtf8(std::to_string(line)) + U": \"" + Text(statement) + U"\" assigns " +
         Text(name) + U" " + Text(why) +
         U": a sweep replaces only a number assigned alone on a line at the top of Main";
}

// The statements of a program in order, each with where it stands: in Main or in a Function
// (with its name and parameters), and how deep inside loops, Ifs and Select Cases. Closing lines
// and Function headers are passed over.
struct Statement {
  // Points into the walk's own pieces, so a Statement must not be used after its walk is gone.
  const Text* piece = nullptr;
  int line = 0;  // 0-based
  std::int16_t kind = StatementKind::NoKeyword;
  TextView rest;  // after the keyword
  bool inMain = true;
  int depth = 0;
  bool alone = true;  // the only statement on its line
};

class StatementWalk {
 public:
  StatementWalk(const Text& program, InterpreterContext& context)
      : context_(context),
        pieces_(CutStatementPieces(program)),
        lines_(StatementPieceLines(program)),
        piecesOnLine_(LineStarts(program).size() + 1, 0) {
    // Counted before the walk starts, because the first statement of a line must already know
    // whether others follow it.
    for (const int line : lines_) ++piecesOnLine_[static_cast<std::size_t>(line)];
  }

  bool Next(Statement& s) {
    while (next_ < pieces_.size()) {
      const std::size_t k = next_++;
      s.piece = &pieces_[k];
      s.line = lines_[k];
      s.kind = ClassifyStatement(context_, pieces_[k], s.rest);
      s.alone = piecesOnLine_[static_cast<std::size_t>(s.line)] == 1;
      // The first piece after an End that is not empty is taken as a Function header, whatever its
      // kind. The depth starts again from 0 there, so a block left open above does not count
      // against the Function.
      if (headerNext_ && !pieces_[k].empty()) {
        headerNext_ = false;
        page_ = Trim(s.rest.substr(0, s.rest.find(U'(')));
        parameters_ = ParameterNames(s.rest);
        depth_ = 0;
        continue;
      }
      switch (s.kind) {
        case StatementKind::End:
          // Never set back to true: Main comes first, and everything after its End belongs to
          // Functions.
          inMain_ = false;
          headerNext_ = true;
          continue;
        case StatementKind::For:
        case StatementKind::Do:
        case StatementKind::If:
        case StatementKind::SelectCase:
          // Raised before the statement is returned, so an opening For or If already reports the
          // depth of its own body; a closing one reports the depth it falls back to.
          ++depth_;
          break;
        case StatementKind::Next:
        case StatementKind::Loop:
        case StatementKind::EndIf:
        case StatementKind::EndSelect:
          // Held at 0, so that a stray closing statement cannot make a later block look like the
          // top level.
          depth_ = depth_ > 0 ? depth_ - 1 : 0;
          break;
        default:
          break;
      }
      s.inMain = inMain_;
      s.depth = depth_;
      return true;
    }
    return false;
  }

  const Text& Page() const { return page_; }
  const std::vector<Text>& Parameters() const { return parameters_; }

 private:
  InterpreterContext& context_;
  std::vector<Text> pieces_;
  std::vector<int> lines_;
  std::vector<int> piecesOnLine_;
  std::size_t next_ = 0;
  bool inMain_ = true, headerNext_ = false;
  int depth_ = 0;
  Text page_;
  std::vector<Text> parameters_;
};

class ProgramScan {
 public:
  ProgramScan(const Text& program, std::span<const Text> names, InterpreterContext& context)
      : program_(program), names_(names), context_(context) {}

  SweptProgram Run() {
    SweptProgram result;
    // A copy to edit; program_ stays as given, and CommentOut takes its offsets from it. After a
    // refusal the copy is returned unedited, though `replaced` may already hold entries, so a
    // caller must look at `refusal` first.
    result.program = program_;
    for (const Text& name : names_) {
      if (Text refusal = NameRefusal(name); !refusal.empty()) {
        result.refusal = refusal;
        return result;
      }
    }
    std::vector<bool> used(names_.size(), false);
    std::vector<int> commented;
    StatementWalk walk(program_, context_);
    for (Statement s; walk.Next(s);) {
      const Text& piece = *s.piece;
      const int line = s.line + 1;
      const TextView rest = s.rest;
      const std::int16_t kind = s.kind;
      if (HoldsWord(context_, piece, U"Randomize")) result.randomize = true;
      for (std::size_t n = 0; n < names_.size(); ++n) {
        const Text& name = names_[n];
        if (!HoldsWord(context_, piece, name)) continue;
        // Reading the name is use enough; the program need not assign it.
        used[n] = true;
        if (!s.inMain && IsParameter(name, walk.Parameters())) continue;  // the Function's own
        Text why;
        if (kind == StatementKind::Dim) {
          if (HoldsWord(context_, rest, name)) why = U"as an array";
        } else if (kind == StatementKind::For) {
          // Only the loop variable matters: with N swept, "For i = 1 To N" passes, because the
          // name assigned is i.
          if (SameName(context_, AssignedName(rest), name)) why = U"in a For loop";
        } else if (kind == StatementKind::NoKeyword &&
                   SameName(context_, AssignedName(piece), name)) {
          // AssignedName found a name, so the = is there, and this is the same first = it cut at.
          const TextView value = TextView(piece).substr(piece.find(U'=') + 1);
          // The first test that fails names the reason, and only an assignment that passes them
          // all is replaced. At the top of Main "x = 1/3" is replaced, while "x = 2*y" is refused
          // for the y.
          if (!s.inMain) {
            why = U"inside Function " + walk.Page();
          } else if (s.depth > 0) {
            why = U"inside a loop, If or Select Case";
          } else if (!s.alone) {
            why = U"beside other statements on its line";
          } else if (!IsConstantExpression(value)) {
            why = U"a value that depends on other values";
          } else if (Replaced(result, name)) {
            why = U"a second time";
          } else {
            result.replaced.push_back({name, line, piece});
            // Kept 0-based for LineStarts, while the line in `replaced` is 1-based for the reader.
            // Since the statement is alone on its line, no line is entered twice.
            commented.push_back(s.line);
            continue;
          }
        }
        if (!why.empty()) {
          result.refusal = LineRefusal(line, piece, name, why);
          return result;
        }
      }
    }
    for (std::size_t n = 0; n < names_.size(); ++n) {
      // Sweeping a name that appears nowhere would run the same program at each point.
      if (!used[n]) {
        result.refusal = U"the program does not use " + names_[n];
        return result;
      }
    }
    CommentOut(result.program, commented);
    return result;
  }

 private:
  Text NameRefusal(const Text& name) const {
    if (!IsValidName(name) || IsReservedName(context_, name)) {
      return U"\"" + name + U"\" is no name of a variable";
    }
    if (SameName(context_, name, U"p")) return U"p is the Laplace variable, set at every sample";
    // Compares addresses to stop at the name itself, so `name` must be a reference to an element
    // of names_, not a copy. Only earlier names are checked, so the later of two equal names is
    // refused.
    for (const Text* other = names_.data(); other != &name; ++other) {
      if (SameName(context_, *other, name)) return name + U" is swept twice";
    }
    return {};
  }

  bool IsParameter(const Text& name, const std::vector<Text>& parameters) const {
    for (const Text& parameter : parameters) {
      if (SameName(context_, parameter, name)) return true;
    }
    return false;
  }

  bool Replaced(const SweptProgram& result, const Text& name) const {
    for (const ReplacedAssignment& r : result.replaced) {
      if (SameName(context_, r.name, name)) return true;
    }
    return false;
  }

  // An apostrophe before each of the lines (0-based) makes it a comment.
  void CommentOut(Text& program, std::vector<int> lines) const {
    const std::vector<std::size_t> starts = LineStarts(program_);
    // Goes from the last line to the first, since each insertion shifts the text behind it while
    // the starts are those of the unedited program. For "a=1\nb=2" the starts are 0 and 4;
    // inserting at 0 first would put the second apostrophe at the end of the first line and leave
    // b=2 active.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
      program.insert(starts[static_cast<std::size_t>(*it)], 1, U'\'');
    }
  }

  const Text& program_;
  std::span<const Text> names_;
  InterpreterContext& context_;
};

}  // namespace

SweptProgram PrepareSweptProgram(const Text& program, std::span<const Text> names,
                                 const SessionOptions& options) {
  // The session does not run the program here; its context supplies the rules for names and
  // keywords under `options`, and it must outlive the scan, which keeps a reference to that
  // context.
  CalculatorSession session(nullptr, options);
  return ProgramScan(program, names, session.Context()).Run();
}

}  // namespace bromwich
