// The status header: a row of sections of fixed widths (the last one takes
// the rest), each showing one text.
#pragma once

#include <QStringList>
#include <QWidget>

namespace lunet {

class THeader : public QWidget {
    Q_OBJECT
public:
    explicit THeader(QWidget *parent = nullptr);

    void setSections(const QStringList &texts, const QList<int> &widths);
    int sectionCount() const { return int(texts_.size()); }
    QString section(int index) const { return texts_.value(index); }
    void setSection(int index, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    QSize sizeHint() const override;

private:
    QStringList texts_;
    QList<int> widths_;
};

} // namespace lunet
