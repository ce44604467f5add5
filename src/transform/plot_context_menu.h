#pragma once
// The plot's context menu: the export items, opened by the context-menu key, Shift+F10 or a
// right click with Shift. A plain right click stays the design's copy of the read-out.

#include <QList>

class QAction;
class QWidget;

namespace bromwich {

void AddPlotContextMenu(QWidget& plot, const QList<QAction*>& actions);

}  // namespace bromwich
