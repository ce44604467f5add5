// The window-free side of the calculator: program files, text files in their code pages,
// built-in sample programs. Each lives in a file of its own beside this one.
namespace bromwich {}
