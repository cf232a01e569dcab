/*
 * Drives a ProjectsView over a seeded model through its widgets, found by object name, and checks
 * the form, the colour preview, the add button and the two-section project list against the
 * model's state and the fake service's recorded requests. Each test seeds the fake and, when it
 * needs the service, signs in before calling show(), so the view is built over the data the model
 * holds at that point. listLines flattens the list into header lines and "name / button" lines so
 * a whole list compares in one expectation, and rowButton reaches one row's button by its project
 * id.
 */
#include "ui/views/ProjectsView.h"

#include "ViewTestSupport.h"
#include "ui/kit/BrandButton.h"
#include "ui/views/ColourDot.h"
#include "ui/views/ColourSwatchButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class ProjectsViewTest : public ::testing::Test
{
protected:
    // Every helper dereferences the model, so a seeded model that came up empty stops the test
    // here.
    void SetUp() override { ASSERT_TRUE(seeded.model); }

    // Each call builds a new view and replaces any earlier one, which is destroyed with the old
    // pointer.
    void show() { view = std::make_unique<ProjectsView>(*seeded.model); }

    template <typename T>
    T *child(const char *name) const
    {
        // Searches the view's whole child tree by type and object name and returns null when
        // nothing matches; the callers dereference the result directly.
        return view->findChild<T *>(QString::fromLatin1(name));
    }

    QLineEdit *nameField() const { return child<QLineEdit>("projectNameField"); }
    QLineEdit *colourField() const { return child<QLineEdit>("projectColourField"); }
    QColor previewColour() const { return child<ColourDot>("projectColourPreview")->colour(); }
    BrandButton *addButton() const { return child<BrandButton>("addProjectButton"); }

    // Each section's header followed by its rows' names and button titles, in order.
    QStringList listLines() const
    {
        QStringList lines;
        QWidget *content = child<QWidget>("projectList");
        // Widgets that are neither a section header nor a row, such as a row's own label and
        // button, add no line, so the result holds only headers and one line per row, in the order
        // findChildren returns them.
        for (QObject *object : content->findChildren<QWidget *>()) {
            auto *widget = qobject_cast<QWidget *>(object);
            // A row line joins its projectName label with its push button's title, so "Zeta /
            // Archive" reads as an active project and "Old / Unarchive" as an archived one.
            if (widget->objectName() == QLatin1String("projectSectionHeader"))
                lines << qobject_cast<QLabel *>(widget)->text();
            else if (widget->objectName() == QLatin1String("projectRow"))
                lines << widget->findChild<QLabel *>(QStringLiteral("projectName"))->text() + QStringLiteral(" / ")
                        + widget->findChild<QPushButton *>()->text();
        }
        return lines;
    }

    // Rows are matched by their projectID property compared as text. The first push button of the
    // matching row is returned, or null when no row carries the id.
    QPushButton *rowButton(qint64 id) const
    {
        for (QWidget *row : child<QWidget>("projectList")->findChildren<QWidget *>(QStringLiteral("projectRow"))) {
            if (row->property("projectID").toString() == QString::number(id))
                return row->findChild<QPushButton *>();
        }
        return nullptr;
    }

    SeededModel seeded;
    std::unique_ptr<ProjectsView> view;
};

TEST_F(ProjectsViewTest, FreshFormHasNoNameAndTheDefaultColour)
{
    show();
    EXPECT_TRUE(nameField()->text().isEmpty());
    EXPECT_EQ(nameField()->placeholderText(), QStringLiteral("Project name"));
    EXPECT_EQ(colourField()->text(), QStringLiteral("#ff7143"));
    EXPECT_EQ(colourField()->placeholderText(), QStringLiteral("#RRGGBB"));
    EXPECT_EQ(colourField()->width(), 110);
    EXPECT_EQ(previewColour().name(), QStringLiteral("#ff7143"));
    // With only the seeded data, the list holds the two section headers, Active then Archived, and
    // no rows.
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral("Active"), QStringLiteral("Archived")}));
}

TEST_F(ProjectsViewTest, PreviewFollowsTheTypedColourAndFallsBackToTheDefault)
{
    show();
    // Only a full "#RRGGBB" text changes the preview. A missing '#', five digits or an empty text
    // all fall back to the default. QColor::name() writes lower case, so "#ABCDEF" shows as
    // "#abcdef".
    const struct {
        const char *typed;
        const char *shown;
    } cases[] = {{"#3b82f6", "#3b82f6"}, {"3b82f6", "#ff7143"}, {"#3b82f", "#ff7143"}, {"", "#ff7143"}, {"#ABCDEF", "#abcdef"}};
    for (const auto &c : cases) {
        // Clearing first makes each case start from an empty field instead of appending to the
        // text typed in the previous case.
        colourField()->clear();
        QTest::keyClicks(colourField(), QString::fromLatin1(c.typed));
        EXPECT_EQ(previewColour().name(), QLatin1String(c.shown)) << c.typed;
    }
}

TEST_F(ProjectsViewTest, SwatchesSetTheColourTextAndKeepTheName)
{
    show();
    // Swatch 8 and swatch 0 are checked against fixed colour texts below, so reordering or
    // resizing the palette breaks this test.
    const QList<ColourSwatchButton *> swatches = view->findChildren<ColourSwatchButton *>();
    ASSERT_EQ(swatches.size(), 16);
    QTest::keyClicks(nameField(), QStringLiteral("Garden"));
    QTest::mouseClick(swatches[8], Qt::LeftButton);
    EXPECT_EQ(colourField()->text(), QStringLiteral("#3b82f6"));
    EXPECT_EQ(nameField()->text(), QStringLiteral("Garden"));
    EXPECT_EQ(previewColour().name(), QStringLiteral("#3b82f6"));
    QTest::mouseClick(swatches[0], Qt::LeftButton);
    EXPECT_EQ(colourField()->text(), QStringLiteral("#ff7143"));
}

TEST_F(ProjectsViewTest, AddSendsTheTextsAsTheyStandAndResetsTheFormAtOnce)
{
    ASSERT_TRUE(seeded.signIn());
    show();
    // The model names an empty project and fixes the colour text; the view
    // trims and checks nothing (the service refuses a name of blanks).
    const struct {
        const char *name;
        const char *colour;
        const char *sentName;
        const char *sentColour;
    } cases[] = {{"Garden", "#3b82f6", "Garden", "#3B82F6"},
                 {"", "#22c55e", "Untitled Project", "#22C55E"},
                 {"  ", "3b82f6", "  ", "#ff7143"}};
    // In the third case the two-blank name goes out unchanged, and "3b82f6" lacks its '#', so it
    // is replaced by the default "#ff7143" in lower case, unlike the upper-cased valid colours of
    // the first two cases.
    for (const auto &c : cases) {
        nameField()->setText(QString::fromLatin1(c.name));
        colourField()->setText(QString::fromLatin1(c.colour));
        // Clearing the recorded requests and the error before each click lets the wait and the
        // POST lookup below see only this case's traffic.
        seeded.fake.clearRequests();
        seeded.model->setErrorMessage(std::nullopt);
        QTest::mouseClick(addButton(), Qt::LeftButton);
        // The form is checked straight after the click, before any reply is processed, so the
        // reset does not wait for the service.
        EXPECT_TRUE(nameField()->text().isEmpty());
        EXPECT_EQ(colourField()->text(), QStringLiteral("#ff7143"));
        // The blank-name case ends in an error instead of a refresh, so the wait accepts either a
        // settings GET or an error message.
        ASSERT_TRUE(waitUntil([&] {
            return seeded.request(QStringLiteral("GET"), QStringLiteral("settings")) || seeded.model->errorMessage();
        })) << c.name;
        const auto sent = seeded.request(QStringLiteral("POST"), QStringLiteral("projects"));
        ASSERT_TRUE(sent) << c.name;
        const QJsonObject body = sent->jsonBody().value(QStringLiteral("project")).toObject();
        EXPECT_EQ(body.value(QStringLiteral("name")).toString(), QLatin1String(c.sentName));
        EXPECT_EQ(body.value(QStringLiteral("color")).toString(), QLatin1String(c.sentColour));
    }
    // Only the first two adds appear after the refresh. The blank-named project was refused, and
    // new projects land under Active with an Archive button.
    ASSERT_TRUE(seeded.refresh());
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral("Active"), QStringLiteral("Garden / Archive"),
                                        QStringLiteral("Untitled Project / Archive"), QStringLiteral("Archived")}));
}

TEST_F(ProjectsViewTest, AddWhileSignedOutOnlyResetsTheForm)
{
    show();
    nameField()->setText(QStringLiteral("Garden"));
    colourField()->setText(QStringLiteral("#3b82f6"));
    QTest::mouseClick(addButton(), Qt::LeftButton);
    EXPECT_TRUE(nameField()->text().isEmpty());
    EXPECT_EQ(colourField()->text(), QStringLiteral("#ff7143"));
    // Signed out, the click sets this message and sends nothing, yet the form still resets as it
    // does when signed in.
    EXPECT_EQ(seeded.model->errorMessage(),
              std::optional<QString>(QStringLiteral("Project management is handled in the web portal.")));
    EXPECT_TRUE(seeded.fake.requests().empty());
}

TEST_F(ProjectsViewTest, ProjectsStandInTheirSectionInTheModelsOrder)
{
    // Active and archived projects are added interleaved. The expected list keeps each section in
    // the model's order, which here is not alphabetical.
    const FakeProject zeta = seeded.fake.addProject({.name = QStringLiteral("Zeta")});
    const FakeProject old = seeded.fake.addProject({.name = QStringLiteral("Old"), .archivedAt = QDateTime::currentDateTimeUtc()});
    seeded.fake.addProject({.name = QStringLiteral("Alpha")});
    seeded.fake.addProject({.name = QStringLiteral("Attic"), .archivedAt = QDateTime::currentDateTimeUtc()});
    ASSERT_TRUE(seeded.signIn());
    show();
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral("Active"), QStringLiteral("Zeta / Archive"),
                                        QStringLiteral("Alpha / Archive"), QStringLiteral("Archived"),
                                        QStringLiteral("Old / Unarchive"), QStringLiteral("Attic / Unarchive")}));

    // The row moves only when the refresh after the change publishes the new list.
    ASSERT_TRUE(seeded.waitForRefresh([&] {
        QTest::mouseClick(rowButton(zeta.id), Qt::LeftButton);
        EXPECT_EQ(listLines().at(1), QStringLiteral("Zeta / Archive"));
    }));
    EXPECT_TRUE(seeded.fake.project(zeta.id)->archivedAt.has_value());
    // After unarchiving, Old heads Active ahead of Alpha and Zeta heads Archived ahead of Attic,
    // following the order the refreshed model publishes.
    ASSERT_TRUE(seeded.waitForRefresh([&] { QTest::mouseClick(rowButton(old.id), Qt::LeftButton); }));
    EXPECT_FALSE(seeded.fake.project(old.id)->archivedAt.has_value());
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral("Active"), QStringLiteral("Old / Archive"),
                                        QStringLiteral("Alpha / Archive"), QStringLiteral("Archived"),
                                        QStringLiteral("Zeta / Unarchive"), QStringLiteral("Attic / Unarchive")}));
}

TEST_F(ProjectsViewTest, FailedArchiveLeavesTheRowWhereItIs)
{
    const FakeProject zeta = seeded.fake.addProject({.name = QStringLiteral("Zeta")});
    ASSERT_TRUE(seeded.signIn());
    show();
    // The PATCH for Zeta is scripted to fail with status 500, so the click ends in an error
    // message instead of a refresh.
    seeded.fake.scriptReply(QStringLiteral("PATCH"), QStringLiteral("projects/") + QString::number(zeta.id),
                            {.status = 500, .body = FakeHourvaneService::errorBody(QStringLiteral("Broken"))});
    QTest::mouseClick(rowButton(zeta.id), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return seeded.model->errorMessage().has_value(); }));
    // Zeta still stands under Active with its Archive button, and the fake's project stays
    // unarchived.
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral("Active"), QStringLiteral("Zeta / Archive"), QStringLiteral("Archived")}));
    EXPECT_FALSE(seeded.fake.project(zeta.id)->archivedAt.has_value());
}

}
