/*
 * Holds the short language reference as one constant string.
 */
#include "cli/language_help.h"

namespace bromwich::cli {

// Adjacent literals join into one string, so each line carries its own line end. A const at
// namespace scope is local to its file by default; the extern declaration in the included header
// is what lets other files link to it. The text is not derived from the interpreter, so a change
// to the language has to be made here too. Two of its examples worked out: 2^3^2 is (2^3)^2 = 8^2
// = 64, where grouping from the right would give 2^9 = 512; Exp(-30) is about 9.4E-14, below
// 1E-10, and so shows 0.
const char* const kLanguageHelp =
    "The calculation language (in full: docs/language.md). Every value is complex.\n"
    "\n"
    "Numbers     1.5  .5  2E3  2.5j  1j. A signed exponent needs parentheses: (1E-05),\n"
    "            or 10^(-5); 1E-05 alone is cut at its sign. j alone is a name.\n"
    "Constants   π Pai | 2π DPai DPi | 0.5π HPai HPi | Exp1 (e) | 1j 1i | Random Randomize\n"
    "Operators   + -  * /  ^ (left to right: 2^3^2 = 64); a sign only at the start of an\n"
    "            expression: 2*(-3), not 2*-3; no implied multiplication: 2*x, not 2x\n"
    "Functions   Sin( Cos( Tan( Atan( Atn( Exp( Log( Log10( Log2( Sqrt( Sqr( Qbic(\n"
    "            Sinh( Cosh( Tanh( Cpx(a,b) Conj( Real( Image( Abs( Arg( Integer(\n"
    "            Power(a,b) Random() Randomize() Boolean(condition); \"(\" right after the name\n"
    "Matrices    X=Gauss(A,B) C=MatxVec(A,B) C=MatxMat(A,B) InvA=INVMAT(A) MatI1(A)\n"
    "            MatJ2(A) MatI3(A), on arrays declared with Dim A(2,2)\n"
    "Conditions  = <> != >< < <= =< > >= =>, And &, Or ~, Not ! (blanks around And, &, Or,\n"
    "            ~); ordering compares real parts; true when the real part is not 0\n"
    "Display     6 significant digits; 0 for a value below 1E-10 and for a part below\n"
    "            1E-10 of the other (Exp(-30) shows 0; --full-precision shows 15 digits)\n"
    "Memories    x = 3   Dim A(10), M(2,2)   Global g; subscripts from 0; names ignore case\n"
    "            unless --case-sensitive\n"
    "Programs    main lines ... Return value / End, then Function f(a, b) ... f = value\n"
    "            ... End Function. Statements: If/ElseIf/Else/End If, For i = a To b Step c\n"
    "            / Next / Exit For, Do [While|Until c] / Loop [While|Until c] / Exit Do,\n"
    "            Select Case x / Case 1, 2 / Case Else / End Select, Call f(x), Exit Function.\n"
    "            \":\" separates statements, ' starts a comment. Variables passed to a\n"
    "            Function are passed by reference. The transform reads the global p.\n";

}  // namespace bromwich::cli
