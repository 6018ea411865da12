/*
 * Parses expression text into a tree of TExprNode and evaluates that tree. Parser is a
 * recursive-descent parser. Precedence runs from loosest to tightest as OR, AND, NOT, a single
 * comparison, + - &, * /, unary minus, and then primaries: brackets, quoted text, numbers, fields,
 * calls and variables. Evaluation switches on each node's kind. Field, variable and aggregate
 * values come from the TExpressionContext, which finds them through each node's slot. nodes()
 * flattens the tree so an engine can set those slots.
 */
#include "reports/engine/TExpression.h"

#include "lang/Texts.h"
#include "reports/engine/ReportTexts.h"
#include "reports/engine/TReportError.h"
#include "reports/engine/TValue.h"

#include <QSet>
#include <cmath>

namespace {

const QSet<QString>& knownVariables()
{
    // A trailing # is accepted for PAGE, TOTALPAGES and LINE, and parsePrimary strips it, so PAGE#
    // reads the same variable as PAGE.
    static const QSet<QString> names{
        QStringLiteral("DATE"),        QStringLiteral("TIME"),  QStringLiteral("NOW"),
        QStringLiteral("PAGE"),        QStringLiteral("PAGE#"), QStringLiteral("TOTALPAGES"),
        QStringLiteral("TOTALPAGES#"), QStringLiteral("LINE"),  QStringLiteral("LINE#")};
    return names;
}

const QSet<QString>& aggregateFunctions()
{
    static const QSet<QString> names{QStringLiteral("SUM"), QStringLiteral("COUNT"), QStringLiteral("AVG"),
                                     QStringLiteral("MIN"), QStringLiteral("MAX")};
    return names;
}

struct FunctionArity
{
    int min;
    int max;
};

const QHash<QString, FunctionArity>& plainFunctions()
{
    // Each entry gives the least and most argument counts that parseCall accepts. For example,
    // ROUND takes one or two arguments.
    static const QHash<QString, FunctionArity> functions{
        {QStringLiteral("IIF"), {3, 3}},  {QStringLiteral("FORMAT"), {2, 2}}, {QStringLiteral("ROUND"), {1, 2}},
        {QStringLiteral("TRIM"), {1, 1}}, {QStringLiteral("UPPER"), {1, 1}},  {QStringLiteral("LOWER"), {1, 1}},
    };
    return functions;
}

using NodePtr = std::unique_ptr<TExprNode>;

// Recursive-descent parser over the expression text.
class Parser
{
public:
    // FText is a reference, so the parser must not outlive the text it was given;
    // TExpression::parse uses it as a temporary.
    explicit Parser(const QString& text) : FText(text) {}

    Result<NodePtr> run()
    {
        NodePtr node = parseOr();
        skipSpace();
        // Text left over after a full expression is an error that quotes up to 10 of the leftover
        // characters. For example, a < b < c stops at the second <, because a comparison does not
        // chain.
        if (FError.isEmpty() && FPos < FText.size())
            fail(FormText(ReportTexts::ExprUnexpected).arg(FText.mid(FPos, 10)));
        if (!FError.isEmpty())
            return Result<NodePtr>::failure(int(TReportError::BadExpression), FormText(ReportTexts::ExprError).arg(FText, FError));
        return node;
    }

private:
    static constexpr int MaxDepth = 200;
    const QString& FText;
    qsizetype FPos = 0;
    int FDepth = 0;
    QString FError;

    void fail(const QString& message)
    {
        // Only the first error is kept. Parsing goes on after an error, but run then discards the
        // tree.
        if (FError.isEmpty())
            FError = message;
    }
    void skipSpace()
    {
        while (FPos < FText.size() && FText.at(FPos).isSpace())
            ++FPos;
    }
    bool peekChar(QChar c)
    {
        skipSpace();
        return FPos < FText.size() && FText.at(FPos) == c;
    }
    bool acceptSymbol(QStringView symbol)
    {
        skipSpace();
        if (QStringView(FText).mid(FPos).startsWith(symbol)) {
            FPos += symbol.size();
            return true;
        }
        return false;
    }
    bool acceptWord(QStringView word)
    {
        skipSpace();
        const QStringView rest = QStringView(FText).mid(FPos);
        // The word must end at a non-identifier character, so ORDER is not read as OR followed by
        // DER, and NOTE is not read as NOT. The match ignores case.
        if (rest.startsWith(word, Qt::CaseInsensitive) &&
            (rest.size() == word.size() ||
             !(rest.at(word.size()).isLetterOrNumber() || rest.at(word.size()) == u'_'))) {
            FPos += word.size();
            return true;
        }
        return false;
    }
    static NodePtr binary(QString op, NodePtr left, NodePtr right)
    {
        auto node = std::make_unique<TExprNode>();
        node->kind = TExprNode::Kind::Binary;
        node->name = std::move(op);
        node->args.push_back(std::move(left));
        node->args.push_back(std::move(right));
        return node;
    }

    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        while (FError.isEmpty() && acceptWord(u"OR"))
            left = binary(QStringLiteral("OR"), std::move(left), parseAnd());
        return left;
    }
    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (FError.isEmpty() && acceptWord(u"AND"))
            left = binary(QStringLiteral("AND"), std::move(left), parseNot());
        return left;
    }
    NodePtr parseNot()
    {
        if (acceptWord(u"NOT")) {
            auto node = std::make_unique<TExprNode>();
            node->kind = TExprNode::Kind::Unary;
            node->name = QStringLiteral("NOT");
            // Recursing through parseNot lets NOT NOT x nest, and it binds looser than
            // comparisons: NOT a = b means NOT (a = b).
            node->args.push_back(parseNot());
            return node;
        }
        return parseComparison();
    }
    NodePtr parseComparison()
    {
        NodePtr left = parseAdditive();
        // Two-character operators are tried first so that <= is not taken as < followed by a stray
        // =.
        static const QStringView ops[] = {u"<>", u"<=", u">=", u"=", u"<", u">"};
        for (QStringView op : ops) {
            if (acceptSymbol(op))
                return binary(op.toString(), std::move(left), parseAdditive());
        }
        return left;
    }
    // The three operators share one level and group from the left: 1 + 2 & 'x' is (1 + 2) & 'x'.
    NodePtr parseAdditive()
    {
        NodePtr left = parseMultiplicative();
        while (FError.isEmpty()) {
            if (acceptSymbol(u"+"))
                left = binary(QStringLiteral("+"), std::move(left), parseMultiplicative());
            else if (acceptSymbol(u"-"))
                left = binary(QStringLiteral("-"), std::move(left), parseMultiplicative());
            else if (acceptSymbol(u"&"))
                left = binary(QStringLiteral("&"), std::move(left), parseMultiplicative());
            else
                break;
        }
        return left;
    }
    NodePtr parseMultiplicative()
    {
        NodePtr left = parseUnary();
        while (FError.isEmpty()) {
            if (acceptSymbol(u"*"))
                left = binary(QStringLiteral("*"), std::move(left), parseUnary());
            else if (acceptSymbol(u"/"))
                left = binary(QStringLiteral("/"), std::move(left), parseUnary());
            else
                break;
        }
        return left;
    }
    NodePtr parseUnary()
    {
        if (acceptSymbol(u"-")) {
            auto node = std::make_unique<TExprNode>();
            node->kind = TExprNode::Kind::Unary;
            node->name = QStringLiteral("-");
            node->args.push_back(parseUnary());
            return node;
        }
        return parsePrimary();
    }

    QString readQuoted(QChar quote)
    {
        // FPos is on the opening quote; a doubled quote stands for itself.
        QString result;
        ++FPos;
        while (FPos < FText.size()) {
            // For example, 'it''s' reads as it's; reaching the end of the text without a closing
            // quote sets the error.
            const QChar c = FText.at(FPos++);
            if (c == quote) {
                if (FPos < FText.size() && FText.at(FPos) == quote) {
                    result += quote;
                    ++FPos;
                    continue;
                }
                return result;
            }
            result += c;
        }
        fail(FormText(ReportTexts::ExprQuoteOpen));
        return result;
    }

    QString readIdentifier()
    {
        const qsizetype start = FPos;
        while (FPos < FText.size() && (FText.at(FPos).isLetterOrNumber() || FText.at(FPos) == u'_'))
            ++FPos;
        // At most one # is taken, and only right after the name.
        if (FPos < FText.size() && FText.at(FPos) == u'#')
            ++FPos; // PAGE#, TOTALPAGES#, LINE#
        return FText.mid(start, FPos - start);
    }

    NodePtr parsePrimary()
    {
        skipSpace();
        auto node = std::make_unique<TExprNode>();
        if (FPos >= FText.size()) {
            fail(FormText(ReportTexts::ExprEndsEarly));
            return node;
        }
        const QChar c = FText.at(FPos);
        // Round and square brackets both group. Each must be closed by its own kind, and depth
        // counts only these brackets.
        if (c == u'(' || c == u'[') {
            // Deep nesting would exhaust the stack; no real template nests this far.
            if (++FDepth > MaxDepth) {
                fail(FormText(ReportTexts::ExprTooDeep));
                return node;
            }
            ++FPos;
            NodePtr inner = parseOr();
            --FDepth;
            if (!acceptSymbol(c == u'(' ? u")" : u"]"))
                fail(FormText(ReportTexts::ExprBracketOpen));
            return inner;
        }
        if (c == u'\'' || c == u'"') {
            node->value = readQuoted(c);
            return node;
        }
        // Digits and dots are read together and converted in one go. For example, .5 is 0.5, while
        // 1.2.3 fails as not a number.
        if (c.isDigit() || c == u'.') {
            const qsizetype start = FPos;
            while (FPos < FText.size() && (FText.at(FPos).isDigit() || FText.at(FPos) == u'.'))
                ++FPos;
            bool ok = false;
            node->value = FText.mid(start, FPos - start).toDouble(&ok);
            if (!ok)
                fail(FormText(ReportTexts::ExprNotNumber).arg(FText.mid(start, FPos - start)));
            return node;
        }
        if (!(c.isLetter() || c == u'_')) {
            fail(FormText(ReportTexts::ExprUnexpected).arg(c));
            return node;
        }
        const QString identifier = readIdentifier();
        skipSpace();
        // An identifier followed by a dot, with spaces allowed around it, is a field. The column
        // is either a double-quoted name that may hold spaces, as in ds."Unit price", or a bare
        // identifier.
        if (FPos < FText.size() && FText.at(FPos) == u'.') {
            ++FPos;
            skipSpace();
            node->kind = TExprNode::Kind::Field;
            node->name = identifier;
            if (FPos < FText.size() && FText.at(FPos) == u'"')
                node->column = readQuoted(u'"');
            else
                node->column = readIdentifier();
            if (node->column.isEmpty())
                fail(FormText(ReportTexts::ExprColumnExpected).arg(identifier));
            return node;
        }
        // Function and variable names are matched without regard to case, and stored in upper
        // case.
        const QString upper = identifier.toUpper();
        if (peekChar(u'('))
            return parseCall(upper);
        if (!knownVariables().contains(upper)) {
            fail(FormText(ReportTexts::ExprUnknownName).arg(identifier));
            return node;
        }
        node->kind = TExprNode::Kind::Variable;
        node->name = upper.endsWith(u'#') ? upper.chopped(1) : upper;
        return node;
    }

    NodePtr parseCall(const QString& function)
    {
        acceptSymbol(u"(");
        auto node = std::make_unique<TExprNode>();
        node->name = function;
        std::vector<NodePtr> args;
        std::vector<QString> rawArgs;
        const bool aggregate = aggregateFunctions().contains(function);
        // The band argument of an aggregate is a bare band name, not a value.
        const size_t bandArgument = function == u"COUNT" ? 0 : 1;
        if (!acceptSymbol(u")")) {
            do {
                skipSpace();
                const qsizetype start = FPos;
                // A band name starting with a letter is stored as a literal node holding that
                // name. In any other form, for example quoted, it is parsed as an ordinary
                // expression.
                if (aggregate && args.size() == bandArgument && FPos < FText.size() && FText.at(FPos).isLetter()) {
                    auto band = std::make_unique<TExprNode>();
                    band->value = readIdentifier();
                    args.push_back(std::move(band));
                } else {
                    args.push_back(parseOr());
                }
                // The source text of each argument is kept, because makeAggregate takes the band
                // name from this text rather than from the parsed node.
                rawArgs.push_back(FText.mid(start, FPos - start).trimmed());
            } while (FError.isEmpty() && acceptSymbol(u","));
            if (!acceptSymbol(u")"))
                fail(FormText(ReportTexts::ExprCloseExpected).arg(function));
        }
        // Calls with an unknown name or a wrong argument count are reported only after the whole
        // call has been read.
        if (!FError.isEmpty())
            return node;
        if (aggregate)
            return makeAggregate(std::move(node), std::move(args), rawArgs);
        const auto arity = plainFunctions().constFind(function);
        if (arity == plainFunctions().cend()) {
            fail(FormText(ReportTexts::ExprUnknownFunction).arg(function));
            return node;
        }
        if (int(args.size()) < arity->min || int(args.size()) > arity->max)
            fail(FormText(ReportTexts::ExprArgumentCount).arg(function));
        node->kind = TExprNode::Kind::Call;
        node->args = std::move(args);
        return node;
    }

    NodePtr makeAggregate(NodePtr node, std::vector<NodePtr> args, const std::vector<QString>& raw)
    {
        node->kind = TExprNode::Kind::Aggregate;
        // COUNT takes no value expression: COUNT(band[, flags]).
        const bool isCount = node->name == u"COUNT";
        const size_t bandIndex = isCount ? 0 : 1;
        // The limits are SUM, AVG, MIN and MAX with one to three arguments, and COUNT with none to
        // two. COUNT() leaves the band empty, and SUM() is an error.
        if ((!isCount && args.empty()) || args.size() > bandIndex + 2) {
            fail(FormText(ReportTexts::ExprArgumentCount).arg(node->name));
            return node;
        }
        // Only the value expression becomes a child node; the band argument survives only as text
        // in node->band.
        if (!isCount)
            node->args.push_back(std::move(args[0]));
        if (args.size() > bandIndex) {
            node->band = raw[bandIndex];
            // A band written in single quotes, as in 'Orders', has them removed, so it names the
            // same band as Orders.
            if (node->band.startsWith(u'\'') && node->band.endsWith(u'\'') && node->band.size() >= 2)
                node->band = node->band.mid(1, node->band.size() - 2);
        }
        if (args.size() > bandIndex + 1) {
            double flags = 0;
            const auto* flagNode = args[bandIndex + 1].get();
            // The flags must be a literal. Only bit 2 is used: 2 or 3 make the aggregate running,
            // while 1 does not.
            if (flagNode->kind != TExprNode::Kind::Literal || !TValue::toNumber(flagNode->value, &flags))
                fail(FormText(ReportTexts::ExprFlags).arg(node->name));
            node->running = (int(flags) & 2) != 0;
        }
        return node;
    }
};

QVariant arithmetic(const QString& op, const QVariant& a, const QVariant& b)
{
    double x = 0;
    double y = 0;
    const bool xNumber = TValue::toNumber(a, &x);
    const bool yNumber = TValue::toNumber(b, &y);
    // A blank side counts as 0 next to a number (empty size cells add up).
    const bool numeric = (xNumber || TValue::isBlank(a)) && (yNumber || TValue::isBlank(b)) && (xNumber || yNumber);
    // & always joins the two sides as text. + joins them when the sum is not numeric, so 'a' + 1
    // gives a1, while 'a' - 1 gives null.
    if (op == u"&" || (op == u"+" && !numeric))
        return TValue::toText(a) + TValue::toText(b);
    if (!numeric)
        return {};
    if (op == u"+")
        return x + y;
    if (op == u"-")
        return x - y;
    if (op == u"*")
        return x * y;
    if (y == 0)
        return {}; // division by zero prints empty rather than "inf"
    return x / y;
}

QVariant callFunction(const TExprNode& node, TExpressionContext& context)
{
    // Arguments are evaluated only when asked for, so IIF evaluates just the branch it picks.
    const auto arg = [&](size_t i) { return node.args[i]->evaluate(context); };
    if (node.name == u"IIF")
        return TValue::toBool(arg(0)) ? arg(1) : arg(2);
    if (node.name == u"FORMAT")
        return TValue::format(arg(0), TValue::toText(arg(1)));
    if (node.name == u"ROUND") {
        double x = 0;
        if (!TValue::toNumber(arg(0), &x))
            return {};
        double digits = 0;
        if (node.args.size() > 1)
            TValue::toNumber(arg(1), &digits);
        // The digit count is cut to an integer and may be negative. For example, ROUND(1234, -2)
        // has scale 0.01, which gives round(12.34) / 0.01 = 1200.
        const double scale = std::pow(10.0, int(digits));
        return std::round(x * scale) / scale;
    }
    if (node.name == u"TRIM")
        return TValue::toText(arg(0)).trimmed();
    if (node.name == u"UPPER")
        return TValue::toText(arg(0)).toUpper();
    if (node.name == u"LOWER")
        return TValue::toText(arg(0)).toLower();
    return {};
}

void collect(TExprNode* node, std::vector<TExprNode*>& out)
{
    // Pre-order: each node comes before its children, and the root comes first.
    out.push_back(node);
    for (auto& child : node->args)
        collect(child.get(), out);
}

} // namespace

QVariant TExprNode::evaluate(TExpressionContext& context) const
{
    switch (kind) {
    case Kind::Literal:
        return value;
    case Kind::Field:
        return context.fieldValue(*this);
    case Kind::Variable:
        return context.variable(name);
    case Kind::Aggregate:
        return context.aggregateValue(*this);
    case Kind::Call:
        return callFunction(*this, context);
    case Kind::Unary: {
        const QVariant v = args[0]->evaluate(context);
        if (name == u"NOT")
            return !TValue::toBool(v);
        double x = 0;
        return TValue::toNumber(v, &x) ? QVariant(-x) : QVariant();
    }
    case Kind::Binary: {
        if (name == u"AND")
            return TValue::toBool(args[0]->evaluate(context)) && TValue::toBool(args[1]->evaluate(context));
        if (name == u"OR")
            return TValue::toBool(args[0]->evaluate(context)) || TValue::toBool(args[1]->evaluate(context));
        // Both sides are evaluated before comparing or calculating. Comparisons go through
        // TValue::compare, so = and <> follow its rules for mixed types.
        const QVariant a = args[0]->evaluate(context);
        const QVariant b = args[1]->evaluate(context);
        if (name == u"=")
            return TValue::compare(a, b) == 0;
        if (name == u"<>")
            return TValue::compare(a, b) != 0;
        if (name == u"<")
            return TValue::compare(a, b) < 0;
        if (name == u">")
            return TValue::compare(a, b) > 0;
        if (name == u"<=")
            return TValue::compare(a, b) <= 0;
        if (name == u">=")
            return TValue::compare(a, b) >= 0;
        return arithmetic(name, a, b);
    }
    }
    return {};
}

Result<TExpression> TExpression::parse(const QString& text)
{
    Result<NodePtr> root = Parser(text).run();
    if (!root)
        return Result<TExpression>::failure(root.code(), root.message());
    TExpression expression;
    expression.FText = text;
    // The root is shared, so copies of a TExpression share one tree, and slots set through nodes()
    // show in every copy.
    expression.FRoot = std::shared_ptr<TExprNode>(std::move(root.value()));
    return expression;
}

QVariant TExpression::evaluate(TExpressionContext& context) const
{
    // An empty expression evaluates to a null value.
    return FRoot ? FRoot->evaluate(context) : QVariant();
}

std::vector<TExprNode*> TExpression::nodes() const
{
    std::vector<TExprNode*> result;
    // Pointers into the shared tree: changes made through them affect every copy of this
    // expression.
    if (FRoot)
        collect(FRoot.get(), result);
    return result;
}
