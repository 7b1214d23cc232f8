#include "viewer/HtmlViewer.h"

THTMLViewer::THTMLViewer(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setFocusPolicy(Qt::TabFocus);
}

void THTMLViewer::DisplayLines(const QStringList &) {}

void THTMLViewer::DisplayFile(const QString &) {}
