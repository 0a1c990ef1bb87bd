// The web edition's entry points: one session holds the model, the results
// and the work tables, as the main window does, and answers the page in JSON.
// Every text, refusal, default rule and number format comes from model/ and
// solver/, every figure from displays/, so the page shows what the desktop
// shows.
#include "canvassurface.h"

#include "displays/figures.h"
#include "graphics/gralcls.h"
#include "graphics/markup.h"
#include "model/commands.h"
#include "model/elements.h"
#include "model/jsontext.h"
#include "model/model.h"
#include "model/numconv.h"
#include "model/numformat.h"
#include "model/numtext.h"
#include "model/texts.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/searchobserver.h"
#include "solver/solverwork.h"

#include "figurerecord.h"
#include "numtexttable.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kerno::web {

namespace {

std::string escapeHtml(const std::string& s)
{
    std::string out;
    for (const char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

/** A marked-up label (V_{p0}, ^{208}_{82}Pb) as HTML with <sup> and <sub>,
 *  read by the same rules as the desktop's window labels; a subscript right
 *  after a superscript stands under it (the nuclide's mass and proton numbers). */
std::string markupHtml(const std::string& text)
{
    // runs of characters at the same script level
    std::vector<std::pair<int, std::string>> runs;
    for (const MarkupChar& c : parseMarkup(text, MarkupRules::Window)) {
        const char32_t code = c.column == 2 ? symbolToUnicode(c.code) : c.code;
        if (runs.empty() || runs.back().first != c.script)
            runs.push_back({c.script, {}});
        runs.back().second += escapeHtml(utf8Of(code));
    }
    std::string out;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& [script, html] = runs[i];
        if (script > 0 && i + 1 < runs.size() && runs[i + 1].first < 0) {
            out += "<span class=\"stack\"><span>" + html + "</span><span>" + runs[i + 1].second + "</span></span>";
            ++i;
        } else if (script > 0) {
            out += "<sup>" + html + "</sup>";
        } else if (script < 0) {
            out += "<sub>" + html + "</sub>";
        } else {
            out += html;
        }
    }
    return out;
}

/** A menu caption without its access-key marks ("&Calcolo" reads "Calcolo"). */
std::string plainCaption(const std::string& caption)
{
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&')
                out += caption[++i];
            continue;
        }
        out += caption[i];
    }
    const auto e = out.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : out.substr(0, e + 1);
}

/** Collects the grid rows in the order the search finds the states, as the
 *  main window's tables receive them. */
class RowCollector : public SearchObserver {
public:
    std::vector<std::string> rows[3];
    void stateAccepted(std::int16_t kind, std::int16_t, std::int16_t, std::int16_t, double,
                       const std::string& gridRow) override
    {
        if (kind == 1 || kind == 2)
            rows[kind].push_back(gridRow);
    }
};

std::vector<std::string> splitTabs(const std::string& row)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const auto tab = row.find('\t', start);
        cells.push_back(row.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return cells;
        start = tab + 1;
    }
}

std::string refusalJson(const std::string& field, const std::string& message)
{
    return "{\"refused\":{\"field\":" + jsonString(field) + ",\"message\":" + jsonString(message) + "}}";
}

} // namespace

/** \brief One user's Kerno on the page. */
class WebSession {
public:
    WebSession() { applyLanguage(model_); }

    /** Everything the page shows, in the current language. */
    std::string state() const
    {
        const std::int16_t lang = model_.Lang;
        auto t = [lang](Txt id) { return jsonString(plainCaption(text(id, lang))); };
        std::string o = "{\"lang\":" + std::string(lang == Language::English ? "\"en\"" : "\"it\"");
        o += ",\"texts\":{\"title\":" + t(Txt::WindowTitle) + ",\"nucleus\":" + jsonString(model_.CapTxt[1])
             + ",\"shape\":" + jsonString(model_.CapTxt[2]) + ",\"parameters\":" + jsonString(model_.CapTxt[3])
             + ",\"protons\":" + jsonString(model_.CapTxt[5]) + ",\"neutrons\":" + jsonString(model_.CapTxt[4])
             + ",\"calculate\":" + t(Txt::CalMnu) + ",\"colour\":" + t(Txt::GraMnuCol) + ",\"zoom\":"
             + t(Txt::FraFct) + ",\"italian\":" + t(Txt::HlpMnuIta) + ",\"english\":" + t(Txt::HlpMnuEng)
             + ",\"needsResults\":" + t(Txt::TipNeedsResults) + ",\"downloadPng\":" + t(Txt::DownloadPng)
             + ",\"downloadCsv\":" + t(Txt::DownloadCsv) + ",\"gridL\":" + t(Txt::GridL) + ",\"gridJ\":"
             + t(Txt::GridJ) + ",\"gridN\":" + t(Txt::GridN) + ",\"gridE\":" + t(Txt::GridE)
             + ",\"graphics\":" + t(Txt::GraMnu) + "}";
        o += ",\"Z\":" + std::to_string(model_.ZPro) + ",\"N\":" + std::to_string(model_.NNeu)
             + ",\"A\":" + std::to_string(model_.ANuc);
        o += ",\"nucleusLabel\":" + jsonString(markupHtml(nucleusLabel(model_.ZPro, model_.NNeu)));
        o += ",\"shapeIndex\":" + std::to_string(model_.PotType) + ",\"shapes\":[";
        const Txt shapeMenus[] = {Txt::PotMnuImp, Txt::PotMnuBuc, Txt::PotMnuOsc, Txt::PotMnuTrn, Txt::PotMnuSxn};
        for (int s = 1; s <= 5; ++s)
            o += std::string(s > 1 ? "," : "") + "{\"index\":" + std::to_string(s) + ",\"name\":"
                 + t(shapeMenus[s - 1]) + ",\"title\":" + jsonString(model_.PotTitle[std::size_t(s)]) + "}";
        o += "],\"params\":[";
        const int s = model_.PotType;
        for (int p = 1; p <= model_.parameterCount(); ++p)
            o += std::string(p > 1 ? "," : "") + "{\"label\":" + jsonString(markupHtml(model_.ParLbl[p][s]))
                 + ",\"value\":" + jsonString(FormatShort(model_.ParTab[p][s])) + "}";
        o += "],\"colour\":" + std::string(model_.UseCol ? "true" : "false");
        o += ",\"figures\":[";
        bool first = true;
        for (const FigureKind k : resultFigures()) {
            o += std::string(first ? "" : ",") + "{\"name\":" + jsonString(std::string(figureName(k)))
                 + ",\"title\":" + jsonString(figureTitle(model_, k))
                 + ",\"zoom\":" + shortestText(model_.ZoomFct[std::size_t(figureZoomIndex(k))])
                 + ",\"data\":" + (figureHasData(k) ? "true" : "false") + "}";
            first = false;
        }
        o += "],\"resOK\":" + std::string(model_.ResOK ? "true" : "false");
        o += ",\"spinOrbit\":" + std::string(model_.SpinOrb ? "true" : "false");
        o += ",\"tables\":[";
        for (int k = 1; k <= 2; ++k) {
            o += std::string(k > 1 ? "," : "") + "[";
            for (std::size_t i = 0; i < rows_[k].size(); ++i) {
                o += std::string(i ? "," : "") + "[";
                const auto cells = splitTabs(rows_[k][i]);
                for (std::size_t c = 0; c < cells.size(); ++c)
                    o += std::string(c ? "," : "") + jsonString(cells[c]);
                o += "]";
            }
            o += "]";
        }
        o += "]";
        if (!failure_.text.empty())
            o += ",\"failure\":{\"caption\":" + jsonString(failure_.caption) + ",\"text\":" + jsonString(failure_.text) + "}";
        return o + "}";
    }

    std::string setLanguage(int lang)
    {
        model_.Lang = lang == Language::English ? Language::English : Language::Italian;
        applyLanguage(model_);
        // the message of a failed calculation follows the language: the same
        // calculation fails again with the message in the new language
        if (lastFailure_ != 0)
            return calculate();
        return state();
    }

    /** The nucleus of the two fields, refused as the nucleus dialog refuses
     *  it (field "Z" or "N" and the message), or confirmed. */
    std::string setNucleus(const std::string& zText, const std::string& nText)
    {
        double z = 0, n = 0;
        if (!parseNumber(zText, z))
            return refusalJson("Z", text(Txt::NotNumeric, model_.Lang));
        if (!parseNumber(nText, n))
            return refusalJson("N", text(Txt::NotNumeric, model_.Lang));
        if (const Refusal r = nucleusRefusal(checkNucleus(z, n)))
            return refusalJson(r.value == 1 ? "Z" : "N", text(r.reason, model_.Lang));
        // the fields left as they were change nothing (a field loses the
        // focus without an edit): the results stay
        if (toInt16Sat(z) == model_.ZPro && toInt16Sat(n) == model_.NNeu)
            return state();
        applyNucleus(model_, z, n);
        clearResults();
        return state();
    }

    /** A shape command: the shape and its default parameters. */
    std::string setShape(int shape)
    {
        if (shape >= 1 && shape <= 5 && shape != model_.PotType) {
            selectShape(model_, std::int16_t(shape));
            clearResults();
        }
        return state();
    }

    /** The parameters of the fields (tab-separated, in the dialog's order),
     *  refused as the parameter dialog refuses them (field "1".."6"), or
     *  confirmed. */
    std::string setParameters(const std::string& joined)
    {
        const std::vector<std::string> fields = splitTabs(joined);
        std::vector<double> values;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            double v = 0;
            if (!parseNumber(fields[i], v))
                return refusalJson(std::to_string(i + 1), text(Txt::NotNumeric, model_.Lang));
            values.push_back(v);
        }
        if (int(values.size()) != model_.parameterCount())
            return refusalJson(std::to_string(values.size() + 1), text(Txt::NotNumeric, model_.Lang));
        if (const Refusal r = checkParameters(model_.PotType, values))
            return refusalJson(std::to_string(r.value), text(r.reason, model_.Lang));
        const int s = model_.PotType;
        bool changed = false;
        for (int p = 1; p <= model_.parameterCount(); ++p)
            changed = changed || model_.ParTab[p][s] != toSingle(values[std::size_t(p - 1)]);
        if (changed) {
            applyParameters(model_, values);
            clearResults();
        }
        return state();
    }

    std::string setColour(bool colour)
    {
        model_.UseCol = colour;
        return state();
    }

    std::string setZoom(const std::string& figure, double zoom)
    {
        if (const auto kind = figureByName(figure))
            if (zoom >= 0.5 && zoom <= 2.0)
                model_.ZoomFct[std::size_t(figureZoomIndex(*kind))] = toSingle(zoom);
        return state();
    }

    /** The Calculate command. */
    std::string calculate()
    {
        clearResults();
        RowCollector rows;
        const SearchOutcome outcome = BoundSearch(model_, results_, work_, &rows);
        if (outcome.ok) {
            rows_[1] = rows.rows[1];
            rows_[2] = rows.rows[2];
        } else {
            failure_ = outcome.text;
            lastFailure_ = outcome.message;
        }
        return state();
    }

    /** Draws a figure on a registered canvas; returns its caption (JSON),
     *  or an empty object when there are no results. */
    std::string drawFigure(const std::string& figure, int canvasId, double ratio)
    {
        const auto kind = figureByName(figure);
        if (!kind || !model_.ResOK)
            return "{}";
        CanvasSurface surface(canvasId, ratio);
        GralCls g;
        GraCascade cascade;
        g.GralTitle = figureCaption(model_, *kind);
        g.GralGrStr(surface, "landscape", model_.ZoomFct[std::size_t(figureZoomIndex(*kind))], cascade);
        kerno::drawFigure(*kind, g, model_, results_);
        return "{\"caption\":" + jsonString(surface.caption()) + ",\"width\":" + std::to_string(surface.cssWidth())
               + ",\"height\":" + std::to_string(surface.cssHeight()) + "}";
    }

    /** The figure's table of plotted values (the columns of kerno-figure --data). */
    std::string figureCsv(const std::string& figure)
    {
        const auto kind = figureByName(figure);
        if (!kind || !model_.ResOK || !figureHasData(*kind))
            return {};
        return figureDataCsv(*kind, model_, results_);
    }

    /** The figure's drawing calls on the recording surface (for the tests). */
    std::string recordFigure(const std::string& figure)
    {
        const auto kind = figureByName(figure);
        if (!kind || !model_.ResOK)
            return {};
        return test::recordFigure(*kind, model_, results_, model_.ZoomFct[std::size_t(figureZoomIndex(*kind))]);
    }

    /** The levels as kerno-levels --json writes them: states sorted by energy. */
    std::string levelsJson() const
    {
        std::string o = "{\"Z\":" + std::to_string(model_.ZPro) + ",\"N\":" + std::to_string(model_.NNeu);
        for (int k = 1; k <= 2; ++k) {
            o += std::string(",\"") + (k == 1 ? "protons" : "neutrons") + "\":{\"states\":[";
            for (int i = 1; model_.ResOK && i <= results_.NStates[k]; ++i)
                o += std::string(i > 1 ? "," : "") + "{\"l\":" + std::to_string(results_.QNum[k][1][i])
                     + ",\"j2\":" + std::to_string(results_.QNum[k][2][i]) + ",\"n\":"
                     + std::to_string(results_.QNum[k][3][i]) + ",\"E\":" + shortestText(results_.EBound[k][i]) + "}";
            o += "]}";
        }
        return o + "}";
    }

    /** Times of repeated calculations of the present model: the median
     *  over blocks of 20 calculations, each block's time divided by 20 (the
     *  browser's clock counts in steps of 0.1 ms), in milliseconds per
     *  calculation, one entry per block. */
    std::string timeCalculation(int blocks)
    {
        constexpr int kPerBlock = 20;
        std::string o = "[";
        Model m = model_;
        Results r;
        for (int i = 0; i < std::clamp(blocks, 1, 1000); ++i) {
            const double t0 = emscripten_get_now();
            for (int k = 0; k < kPerBlock; ++k)
                BoundSearch(m, r, work_);
            const double t1 = emscripten_get_now();
            o += std::string(i ? "," : "") + shortestText((t1 - t0) / kPerBlock);
        }
        // the work tables hold the last calculation's grid again
        if (model_.ResOK) {
            Model m = model_;
            BoundSearch(m, results_, work_);
        }
        return o + "]";
    }

private:
    void clearResults()
    {
        model_.ResOK = false;
        rows_[1].clear();
        rows_[2].clear();
        failure_ = {};
        lastFailure_ = 0;
    }

    Model model_;
    Results results_;
    SolverWork work_;
    std::vector<std::string> rows_[3];
    MessageText failure_;
    int lastFailure_ = 0;
};

/** The shared table of number texts, as this build formats it: the cases
 *  that differ from the expected text (empty when all agree). */
std::string numberTextFailures()
{
    std::string out;
    for (const auto& c : test::numberTextFailures())
        out += c.what + ": got [" + c.got + "], expected [" + c.expected + "]\n";
    return out;
}

} // namespace kerno::web

EMSCRIPTEN_BINDINGS(kerno)
{
    using namespace emscripten;
    using kerno::web::WebSession;
    class_<WebSession>("Session")
        .constructor<>()
        .function("state", &WebSession::state)
        .function("setLanguage", &WebSession::setLanguage)
        .function("setNucleus", &WebSession::setNucleus)
        .function("setShape", &WebSession::setShape)
        .function("setParameters", &WebSession::setParameters)
        .function("setColour", &WebSession::setColour)
        .function("setZoom", &WebSession::setZoom)
        .function("calculate", &WebSession::calculate)
        .function("drawFigure", &WebSession::drawFigure)
        .function("figureCsv", &WebSession::figureCsv)
        .function("recordFigure", &WebSession::recordFigure)
        .function("levelsJson", &WebSession::levelsJson)
        .function("timeCalculation", &WebSession::timeCalculation);
    function("numberTextFailures", &kerno::web::numberTextFailures);
}
