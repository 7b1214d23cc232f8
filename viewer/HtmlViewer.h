// The HTML viewer control. For now an empty view: position 0, no title and
// an empty history; it shows nothing.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class THTMLViewer : public QWidget {
    Q_OBJECT
public:
    explicit THTMLViewer(QWidget *parent = nullptr);

    void DisplayLines(const QStringList &lines);
    void DisplayFile(const QString &name);

    int ViewPosition() const { return 0; }
    void setViewPosition(int) {}
    QString DocTitle() const { return {}; }
    QString CurrentFile() const { return {}; }

    bool ViewImages() const { return viewImages_; }
    void setViewImages(bool on) { viewImages_ = on; }
    bool Processing() const { return false; }

    QStringList HistoryFiles() const { return {}; }
    int HistoryPos() const { return 0; }
    void setHistoryPos(int) {}
    int HistoryMaxCount() const { return historyMaxCount_; }
    void setHistoryMaxCount(int count) { historyMaxCount_ = count; }

    QString DefFontName() const { return defFontName_; }
    void setDefFontName(const QString &name) { defFontName_ = name; }
    QString DefPreFontName() const { return defPreFontName_; }
    void setDefPreFontName(const QString &name) { defPreFontName_ = name; }
    int DefFontSize() const { return defFontSize_; }
    void setDefFontSize(int size) { defFontSize_ = size; }

    std::function<void(const QString &url)> OnHotSpotCovered;
    std::function<void()> OnHistoryChange;

private:
    bool viewImages_ = false;
    int historyMaxCount_ = 6;
    int defFontSize_ = 12;
    QString defFontName_ = QStringLiteral("Times New Roman");
    QString defPreFontName_ = QStringLiteral("Courier New");
};
