/*
 * Checks MaterialChangeGuard's two functions against a table of cases. NeedsSheet says whether the
 * sheet's state must be read, and Check turns the owner kind, that state and the user's two rights
 * into one refusal, or None. The user code is always "tester", so the sheet states differ only in
 * their maker and auditor.
 */
#include "sheets/MaterialChangeGuard.h"

#include <gtest/gtest.h>

using MaterialChangeGuard::TRefusal;
using MaterialChangeGuard::TSheetState;

// Who may change the materials of a design, a process sheet and a pattern template.
TEST(MaterialChangeGuard, refuses_by_the_owner_kind_the_lock_the_owner_and_the_rights)
{
    struct Case
    {
        const char* What;
        bool Design;
        bool Sheet; // Operate4Template
        QString Key;
        // std::nullopt stands for a sheet whose state could not be read: with a key, that is the
        // "deleted meanwhile" case, which is refused as SheetGone.
        std::optional<TSheetState> State;
        bool DesignRight;
        bool OthersRight;
        TRefusal Expected;
    };
    // The maker is "Tester" while the user is "tester", and the "own sheet" case expects None with
    // neither right, so the owner match ignores case.
    const TSheetState own{QStringLiteral("Tester"), QString()};
    const TSheetState others{QStringLiteral("lina"), QString()};
    // A non-empty auditor marks the sheet as locked, and it is refused even with both rights.
    const TSheetState locked{QStringLiteral("tester"), QStringLiteral("boss")};
    // A sheet without a maker counts as no other user's sheet, so it passes with no rights.
    const TSheetState ownerless{QString(), QString()};
    const QString key = QStringLiteral("{K}");
    const QList<Case> cases = {
        {"design without right 27", true, false, key, std::nullopt, false, true, TRefusal::NoDesignRight},
        {"design with right 27", true, false, key, std::nullopt, true, false, TRefusal::None},
        {"pattern template", false, false, key, std::nullopt, false, false, TRefusal::None},
        {"sheet without key", false, true, QString(), std::nullopt, true, true, TRefusal::NoSheet},
        {"sheet deleted meanwhile", false, true, key, std::nullopt, true, true, TRefusal::SheetGone},
        {"locked sheet", false, true, key, locked, true, true, TRefusal::SheetLocked},
        {"own sheet, other case", false, true, key, own, false, false, TRefusal::None},
        {"sheet without owner", false, true, key, ownerless, false, false, TRefusal::None},
        {"other user's sheet", false, true, key, others, true, false, TRefusal::NotOwner},
        {"other user's sheet, right 9 or 15", false, true, key, others, false, true, TRefusal::None},
    };
    for (const Case& c : cases) {
        MaterialChangeGuard::TInput input;
        input.IsDesign = c.Design;
        input.Operate4Template = c.Sheet;
        input.Key = c.Key;
        input.UserCode = QStringLiteral("tester");
        input.HasDesignMaterialRight = c.DesignRight;
        input.MayChangeOthersSheets = c.OthersRight;
        // NeedsSheet's expectation is computed, not tabled: it is true only for a non-design sheet
        // with a key. For "pattern template" it is false, and Check returns None there with no
        // state given.
        EXPECT_EQ(MaterialChangeGuard::NeedsSheet(input), !c.Design && c.Sheet && !c.Key.isEmpty()) << c.What;
        EXPECT_EQ(MaterialChangeGuard::Check(input, c.State), c.Expected) << c.What;
    }
}
