// Shared set-up of the form tests: a window holding a real viewer and a
// neighbouring line edit, the fixed-width metrics ("A" is 10 px wide and 13
// high at the control size), pages filled by code as the builder fills them,
// and a recording submit handler.
#pragma once

#include "tests/viewer/ViewerFixture.h"
#include "viewer/HtmlForm.h"
#include "viewer/TextSection.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <vector>

namespace formtest {

// An attribute list written in place.
struct attrs : TAttributeList {
    attrs(std::initializer_list<TAttribute> list = {}) { add(list); }
    attrs(const std::vector<TAttribute> &list) { add(list); }
    template <class List> void add(const List &list)
    {
        for (const TAttribute &a : list)
            Add(std::make_unique<TAttribute>(a));
    }
};

// The page being built: sections of text with controls in them.
class Page {
public:
    explicit Page(TSectionList &doc) : Doc(doc) {}

    // Starts a new section with Text in it.
    TSection &section(const QByteArray &text = {})
    {
        auto font = std::make_unique<TMyFont>();
        font->SetName(Doc.DefFontName);
        font->SetNominalSize(Doc, 12);
        auto added = std::make_unique<TSection>(0, *font, QByteArray(), jLeft);
        Current = added.get();
        Doc.AddSection(std::move(added));
        if (!text.isEmpty())
            Current->AppendText(text);
        return *Current;
    }
    void text(const QByteArray &text) { Current->AppendText(text); }
    // A control at the end of the current section; a section is made for the first.
    template <class T = TFormControlObj>
    T *control(THtmlSymbol which, const TAttributeList &attributes)
    {
        if (!Current)
            section();
        return dynamic_cast<T *>(CreateFormControl(Doc, *Current, which, attributes));
    }
    TEditFormControlObj *edit(const TAttributeList &attributes = {})
    {
        return control<TEditFormControlObj>(symInput, attributes);
    }
    ThtmlForm *form(const TAttributeList &attributes)
    {
        return Doc.CurrentForm = ThtmlForm::Create(&Doc, &attributes);
    }
    void endForm() { Doc.CurrentForm = nullptr; }

    TSectionList &Doc;
    TSection *Current = nullptr;
};

struct Submission {
    ThtmlForm *Sender;
    QByteArray Action;
    QByteArray Method;
    QList<QByteArray> Results;
};

class FormFixture : public ::testing::Test {
protected:
    FormFixture()
    {
        window.resize(640, 400);
        viewer = new viewertest::TFakeViewer(&window);
        viewer->setGeometry(0, 0, 500, 400);
        neighbour = new QLineEdit(&window);
        neighbour->setGeometry(510, 0, 120, 24);
    }

    // Loads a page that Fill builds, as a reload does.
    void load(const std::function<void(Page &)> &fill)
    {
        viewer->Build = [fill](TSectionList &doc, TAnchorList &) {
            Page page(doc);
            fill(page);
        };
        viewer->DisplayLines({});
        viewer->Build = nullptr;
    }
    void show()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Lets the paints and the placements after them run.
    static void settle()
    {
        for (int i = 0; i < 6; ++i)
            QCoreApplication::processEvents();
    }
    void record()
    {
        viewer->setOnFormSubmit([this](ThtmlForm *sender, QByteArray action, QByteArray method,
                                       std::unique_ptr<QList<QByteArray>> results) {
            submitted.push_back({sender, action, method, *results});
        });
    }
    QList<QByteArray> lastResults() const
    {
        return submitted.empty() ? QList<QByteArray>{} : submitted.back().Results;
    }

    lunet::TFixedTextMetrics fake;
    lunet::TScopedScreenMetrics installed{fake};
    QWidget window;
    viewertest::TFakeViewer *viewer;
    QLineEdit *neighbour;
    std::vector<Submission> submitted;
};

} // namespace formtest
