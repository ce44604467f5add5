#pragma once
// The menu "ヘルプ": the calculation language and the file formats (the project's own pages,
// built into the program) in a reading window, and the version.

class QMainWindow;
class QWidget;

namespace bromwich {

// Adds "ヘルプ" to the window's menu bar.
void AddHelpMenu(QMainWindow& window);

// The reading window showing the page `name` ("language", "files"); nothing for an unknown page.
QWidget* ShowHelpPage(QWidget* parent, const char* name);

}  // namespace bromwich
