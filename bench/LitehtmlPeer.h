// litehtml as a benchmark peer, used as its users would: createFromString with
// an HTML 3.2 master sheet, render(width), text measured by QFontMetrics of
// the face and size our viewer uses. Nothing is drawn. Built only when the
// library was found (LUNET_HAVE_LITEHTML).
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <litehtml.h>

#include <memory>
#include <vector>

namespace bench {

// The display rules of HTML 3.2 that the page's tags need.
inline const char *html32MasterSheet()
{
    // The raw string hands litehtml the text between the parentheses as it stands, so a note added
    // inside it would have to be valid CSS.
    return R"css(
html, body, address, blockquote, center, dd, dir, div, dl, dt, form, h1, h2, h3, h4, h5, h6,
hr, menu, ol, p, pre, ul, caption { display: block; }
li { display: list-item; }
head, title, script, style, option { display: none; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
th { font-weight: bold; }
body { margin: 8px; }
p, dl, ul, ol, blockquote, pre, menu, dir { margin-top: 1em; margin-bottom: 1em; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
h4 { margin: 1.12em 0; font-weight: bold; }
h5 { font-size: .83em; margin: 1.5em 0; font-weight: bold; }
h6 { font-size: .75em; margin: 1.67em 0; font-weight: bold; }
b, strong { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
u { text-decoration: underline; }
tt, code, kbd, samp, pre { font-family: monospace; }
pre { white-space: pre; }
ul, ol, dir, menu { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
dd { margin-left: 40px; }
blockquote { margin-left: 40px; margin-right: 40px; }
center { text-align: center; }
a { color: #0000ff; text-decoration: underline; }
hr { border: 1px inset; margin: .5em 0; }
)css";
}

// The container litehtml calls back while it builds and lays out a page. Fonts and widths get real
// answers, as they decide the height; the drawing callbacks are empty. width_ and fonts_ belong to
// the page in hand, so one peer works on one page at a time.
class LitehtmlPeer : public litehtml::document_container {
public:
    // monoFace stands in wherever a style asks for monospace; pixelSize is the size text has
    // before the sheets change it.
    LitehtmlPeer(const QString &face, int pixelSize, const QString &monoFace)
        : face_(face.toStdString()), mono_(monoFace.toStdString()), pixelSize_(pixelSize)
    {
        // Parsed once per peer and kept in context_, so parseAndLayout does not pay for the master
        // sheet on each page.
        context_.load_master_stylesheet(html32MasterSheet());
    }

    // Parses the UTF-8 page and lays it out width pixels wide; the height.
    int parseAndLayout(const std::string &utf8, int width)
    {
        // Set before the document is made, because litehtml asks for the media features and the
        // client area through the callbacks, and these answer from width_.
        width_ = width;
        auto doc = litehtml::document::createFromString(utf8.c_str(), this, &context_);
        doc->render(width);
        const int height = doc->height();
        // The document holds plain pointers into fonts_, so it must go before the fonts are
        // cleared, and its height must be read before that.
        doc.reset();
        fonts_.clear(); // the document let go of its fonts
        return height;
    }

    // Makes a font with its metrics and returns the address as the handle that text_width later
    // casts back.
    litehtml::uint_ptr create_font(const litehtml::tchar_t *faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int,
                                   litehtml::font_metrics *fm) override
    {
        const QString name = QString::fromUtf8(faceName);
        // A family list with monospace anywhere in it takes the mono face; otherwise the first
        // name counts, so "Arial, serif" gives Arial.
        QFont font(name.contains(QLatin1String("monospace")) ? QString::fromStdString(mono_) : name.split(',').first().trimmed());
        font.setPixelSize(size);
        // Qt gets only bold or not: 400 stays regular, 600 and 700 become bold.
        font.setBold(weight >= 600);
        font.setItalic(italic == litehtml::fontStyleItalic);
        auto held = std::make_unique<Font>(font);
        if (fm) {
            fm->ascent = held->metrics.ascent();
            fm->descent = held->metrics.descent();
            fm->height = held->metrics.height();
            fm->x_height = held->metrics.xHeight();
            fm->draw_spaces = false;
        }
        // The move empties held, so the metrics are read above and the handle is taken from the
        // vector. Each Font has its own allocation, so handles stay valid when the vector grows.
        fonts_.push_back(std::move(held));
        return reinterpret_cast<litehtml::uint_ptr>(fonts_.back().get());
    }
    // Frees nothing: parseAndLayout drops all fonts together once the document is gone.
    void delete_font(litehtml::uint_ptr) override {}
    int text_width(const litehtml::tchar_t *text, litehtml::uint_ptr hFont) override
    {
        return reinterpret_cast<Font *>(hFont)->metrics.horizontalAdvance(QString::fromUtf8(text));
    }
    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t *, litehtml::uint_ptr, litehtml::web_color,
                   const litehtml::position &) override {}
    // Multiplies first, as 96 / 72 alone would be 1 in whole numbers. 12 pt gives 16 px; 10 pt
    // gives 13, the fraction cut off.
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return pixelSize_; }
    // The pointer leads into face_, which stays unchanged for the peer's life.
    const litehtml::tchar_t *get_default_font_name() const override { return face_.c_str(); }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker &) override {}
    void load_image(const litehtml::tchar_t *, const litehtml::tchar_t *, bool) override {}
    void get_image_size(const litehtml::tchar_t *, const litehtml::tchar_t *, litehtml::size &sz) override
    {
        // No picture is loaded, so each reports an empty natural size.
        sz.width = sz.height = 0;
    }
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint &) override {}
    void draw_borders(litehtml::uint_ptr, const litehtml::borders &, const litehtml::position &, bool) override {}
    void set_caption(const litehtml::tchar_t *) override {}
    void set_base_url(const litehtml::tchar_t *) override {}
    void link(const std::shared_ptr<litehtml::document> &, const litehtml::element::ptr &) override {}
    void on_anchor_click(const litehtml::tchar_t *, const litehtml::element::ptr &) override {}
    void set_cursor(const litehtml::tchar_t *) override {}
    void transform_text(litehtml::tstring &, litehtml::text_transform) override {}
    void import_css(litehtml::tstring &, const litehtml::tstring &, litehtml::tstring &) override {}
    void set_clip(const litehtml::position &, const litehtml::border_radiuses &, bool, bool) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position &client) const override
    {
        client.x = client.y = 0;
        client.width = width_;
        client.height = 600;
    }
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t *, const litehtml::string_map &,
                                                      const std::shared_ptr<litehtml::document> &) override
    {
        // Null leaves litehtml to create its own element for the tag.
        return nullptr;
    }
    void get_media_features(litehtml::media_features &media) const override
    {
        media.type = litehtml::media_type_screen;
        // The same width that render gets, so media queries agree with the layout.
        media.width = media.device_width = width_;
        media.height = media.device_height = 600;
        media.color = 8;
        media.monochrome = 0;
        media.color_index = 256;
        // Matches the 96 pixels per inch that pt_to_px counts with.
        media.resolution = 96;
    }
    void get_language(litehtml::tstring &language, litehtml::tstring &culture) const override
    {
        language = "en";
        culture.clear();
    }

private:
    // Keeps the metrics beside the font, so that measuring a piece of text does not build them
    // again.
    struct Font {
        explicit Font(const QFont &f) : font(f), metrics(f) {}
        QFont font;
        QFontMetrics metrics;
    };
    litehtml::context context_;
    std::string face_, mono_;
    int pixelSize_;
    int width_ = 0;
    // Owns every font handed out for the current page; emptied at the end of parseAndLayout, so it
    // does not grow from run to run.
    std::vector<std::unique_ptr<Font>> fonts_;
};

} // namespace bench
