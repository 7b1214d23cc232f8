// The picture control of the image-map editor: loads a picture file by name
// through the image library, shows it 1:1 (one picture pixel per logical
// pixel, whatever the screen's scale), reports the mouse in picture pixels
// and draws over the picture with the two raster operations the editor uses.
//
// The decoded picture stays untouched; drawing goes to a working copy, and
// Repaint brings the untouched picture back. Each drawing call changes every
// pixel it covers exactly once, so a path that runs over itself does not
// cancel itself out.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>

namespace lunet {

enum TRasterOp { R2_WHITE, R2_NOT };

class TPMultiImage : public QWidget {
    Q_OBJECT
public:
    explicit TPMultiImage(QWidget *parent = nullptr);

    // Loads the picture named (through the path resolver): the library gives
    // its size and format, and that format's reader decodes it at 256 colours,
    // dithered; without the library only BMP loads. An unreadable picture
    // shows "Cannot read picture <name>" and leaves an empty picture of the
    // size the file's header gives (0 x 0 without one). Answers whether the
    // picture was read. The control takes the picture's size.
    bool LoadPicture(const QString &name);

    int PictureWidth() const { return size_.width(); }
    int PictureHeight() const { return size_.height(); }
    // The picture as decoded, and as shown with the drawings over it.
    const QImage &Picture() const { return picture_; }
    const QImage &Shown() const { return shown_; }

    // The canvas's brush: solid at first; hollow leaves the insides alone.
    bool BrushSolid() const { return brushSolid_; }
    void setBrushSolid(bool solid) { brushSolid_ = solid; }

    // The outline Left..Right-1, Top..Bottom-1 of the rectangle with corners
    // (x1, y1) and (x2, y2), in any order; the inside too with a solid brush.
    void Rectangle(TRasterOp op, int x1, int y1, int x2, int y2);
    // The ellipse filling the box (right and bottom exclusive).
    void Ellipse(TRasterOp op, int left, int top, int right, int bottom);
    // The closed outline through the points; the inside too with a solid brush.
    void Polygon(TRasterOp op, const QList<QPoint> &points);
    // Wipes every drawing: the untouched picture shows again.
    void Repaint();

    // The mouse in picture pixels. A press away from the position last
    // reported reports a move there first. A click is a left press and
    // release.
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;
    std::function<void()> OnClick;

    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Applies the operation once to every pixel the mask marks.
    void apply(TRasterOp op, const std::vector<bool> &mask);
    void mark(std::vector<bool> &mask, int x, int y) const;
    void markLine(std::vector<bool> &mask, QPoint from, QPoint to) const;
    void reportMove(QPoint at);

    QImage picture_;
    QImage shown_;
    QSize size_{0, 0};
    bool brushSolid_ = true;
    QPoint lastReported_{-1, -1};
    bool leftDown_ = false;
};

} // namespace lunet
