/*
 * Builds an in-memory dataset with the six columns of the list report and `rows` generated rows.
 * Each row takes a zero-padded number, a style code that repeats every 977 rows, one of four
 * mixed-script names, one of 13 customers, a quantity from 1 to 900 and a two-decimal amount.
 */
#include "ListReportData.h"

#include "reports/engine/TMemoryDataset.h"

std::shared_ptr<TMemoryDataset> makeListRows(int rows)
{
    auto dataset = std::make_shared<TMemoryDataset>(
        QStringList{QStringLiteral("cTempleteNo"), QStringLiteral("cStyleNo"), QStringLiteral("cStyleName"),
                    QStringLiteral("cCustomerName"), QStringLiteral("iQty"), QStringLiteral("dAmount")});
    const QStringList names{QStringLiteral("女式羊毛大衣"), QStringLiteral("Leather tote bag"),
                            QStringLiteral("儿童羽绒服（加长款，含内衬与可拆卸毛领）"), QStringLiteral("运动卫衣")};
    for (int i = 0; i < rows; ++i) {
        // Row 2, for example, gives "GY00000002", "ST-2", the third name, "客户2", quantity 74+1 =
        // 75, and amount 15838/100 = "158.38".
        dataset->appendRow({QStringLiteral("GY%1").arg(i, 8, 10, QLatin1Char('0')),
                            QStringLiteral("ST-%1").arg(i % 977), names[i % names.size()],
                            QStringLiteral("客户%1").arg(i % 13), (i * 37) % 900 + 1,
                            QString::number((i * 7919) % 100000 / 100.0, 'f', 2)});
    }
    return dataset;
}
