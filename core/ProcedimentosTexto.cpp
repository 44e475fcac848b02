/*
 * Holds stateless string helpers: path splitting on "/", accent removal through a lookup table
 * built once, shape and domain checks of e-mail addresses, and a key filter for numeric boxes. The
 * two e-mail checks are independent of each other. Email_Valido looks at characters and lengths
 * only, while Email_Dominio_Valido also asks Dominio_Valido to find the last dotted part in
 * ListaDominios. Apart from the two static tables, nothing keeps state.
 */
#include "core/ProcedimentosTexto.h"

#include <array>
#include <string_view>
#include <utility>

namespace vestrel {
namespace {

// The top-level domains, each preceded by a dot, upper case, in the historical order
// (TV stands twice). Searched as one text.
const QString& ListaDominios() {
    // Each entry starts with a dot, so a search for ".XX" can only match from the start of an
    // entry, though it may match the start of a longer one.
    static const QString lista = QStringLiteral(
        ".COM.EDU.GOV.NET.BIZ.ORG.TV.AF.AL.DZ.AS.AD.AO.AI.AQ.AG.AP.AR.AM.AW.AU.AT.AZ.BS.BH.BD.BB.BY"
        ".BE.BZ.BJ.BM.BT.BO.BA.BW.BV.BR.IO.BN.BG.BF.MM.BI.KH.CM.CA.CV.KY.CF.TD.CL.CN.CX.CC.CO.KM.CG"
        ".CD.CK.CR.CI.HR.CU.CY.CZ.DK.DJ.DM.DO.TP.EC.EG.SV.GQ.ER.EE.ET.FK.FO.FJ.FI.CS.SU.FR.FX.GF.PF"
        ".TF.GA.GM.GE.DE.GH.GI.GB.GR.GL.GD.GP.GU.GT.GN.GW.GY.HT.HM.HN.HK.HU.IS.IN.ID.IR.IQ.IE.IL.IT"
        ".JM.JP.JO.KZ.KE.KI.KW.KG.LA.LV.LB.LS.LR.LY.LI.LT.LU.MO.MK.MG.MW.MY.MV.ML.MT.MH.MQ.MR.MU.YT"
        ".MX.FM.MD.MC.MN.MS.MA.MZ.NA.NR.NP.NL.AN.NT.NC.NZ.NI.NE.NG.NU.NF.KP.MP.NO.OM.PK.PW.PA.PG.PY"
        ".PE.PH.PN.PL.PT.PR.QA.RE.RO.RU.RW.GS.SH.KN.LC.PM.ST.VC.SM.SA.SN.SC.SL.SG.SK.SI.SB.SO.ZA.KR"
        ".ES.LK.SD.SR.SJ.SZ.SE.CH.SY.TJ.TW.TZ.TH.TG.TK.TO.TT.TN.TR.TM.TC.TV.UG.UA.AE.UK.US.UY.UM.UZ"
        ".VU.VA.VE.VN.VG.VI.WF.WS.EH.YE.YU.ZR.ZM.ZW");
    return lista;
}

bool LetraMinuscula(QChar c) {
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}
bool Digito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The text without the blanks (spaces only) around it; tabs and the like stay and count.
QString SemBrancosNasPontas(const QString& texto) {
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto[inicio] == QLatin1Char(' '))
        ++inicio;
    while (fim > inicio && texto[fim - 1] == QLatin1Char(' '))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// The character that replaces c in Tira_Acentos, or c itself. Every replaced character lies
// below U+0100, so a table of that range answers.
QChar SemAcento(QChar c) {
    // The table starts as the identity for all 256 codes, and each listed character is then
    // overwritten, so unlisted characters map to themselves. It is built once, on first use.
    static const auto tabela = [] {
        std::array<char16_t, 256> t{};
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = static_cast<char16_t>(i);
        const std::pair<std::u16string_view, char16_t> trocas[] = {
            {u"ÀÁÂÃÄ", u'A'}, {u"àáâãä", u'a'}, {u"ÈÉÊË", u'E'},  {u"èéêë", u'e'}, {u"ÌÍÎÏ", u'I'},
            {u"ìíîï", u'i'},  {u"ÒÓÔÕÖ", u'O'}, {u"òóôõö", u'o'}, {u"ÙÚÛÜ", u'U'}, {u"ùúûü", u'u'},
            {u"Ç", u'C'},     {u"ç", u'c'},     {u"'", u'´'}};
        for (const auto& [de, para] : trocas)
            for (char16_t x : de)
                t[x] = para;
        return t;
    }();
    // Characters at or above U+0100 are returned unchanged, without a table lookup.
    return c.unicode() < tabela.size() ? QChar(tabela[c.unicode()]) : c;
}

}  // namespace

QString Pasta_do_Arquivo(const QString& caminho) {
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    QString pasta;
    // "C:/x.txt" cuts to "C:", which then gets a "/" appended to become "C:/".
    if (barra > 0)
        pasta = caminho.left(barra);
    else if (barra == 0)
        pasta = QStringLiteral("/");  // a file directly in the root
    else
        pasta = caminho;
    if (pasta.endsWith(QLatin1Char(':')))
        pasta += QLatin1Char('/');
    return pasta;
}

QString Nome_Arquivo(const QString& caminho) {
    // With no "/", lastIndexOf gives -1, so mid starts at 0 and the whole text is the name.
    QString nome = caminho.mid(caminho.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype ponto = nome.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
        nome.truncate(ponto);
    return nome;
}

QString Tira_Acentos(const QString& texto) {
    QString r = texto;
    for (QChar& c : r)
        c = SemAcento(c);
    return r;
}

QString Dominio_Email(const QString& email) {
    const qsizetype arroba = email.indexOf(QLatin1Char('@'));
    return arroba < 0 ? QString() : email.mid(arroba + 1);
}

void Separa_Nome_Email(QString& texto, QString& nome) {
    nome.clear();
    const qsizetype menor = texto.indexOf(QLatin1Char('<'));
    if (menor < 0)
        return;
    const QString original = texto;
    // mid(menor+1, size-menor-2) drops the "<" and the last character of the text. When no ">"
    // follows the "<", texto stays whole but nome is still taken.
    if (texto.indexOf(QLatin1Char('>'), menor + 1) >= 0) {
        // The closing ">" is expected to be the last character.
        texto = texto.mid(menor + 1, texto.size() - menor - 2);
    }
    // The name is taken from the untouched copy: either the text between the first two quotes or,
    // without quotes, everything before "<", including the blank before it.
    const qsizetype aspa1 = original.indexOf(QLatin1Char('"'));
    if (aspa1 >= 0) {
        const qsizetype aspa2 = original.indexOf(QLatin1Char('"'), aspa1 + 1);
        if (aspa2 >= 0)
            nome = original.mid(aspa1 + 1, aspa2 - aspa1 - 1);
    } else if (menor > 0) {
        nome = original.left(menor);
    }
}

bool Email_Valido(const QString& email) {
    const QString s = SemBrancosNasPontas(email).toLower();
    const qsizetype arroba = s.indexOf(QLatin1Char('@'));
    if (s.size() < 6 || arroba < 0)
        return false;
    // Every character other than the first "@" must be a lowercase letter, a digit, "-", "_" or
    // ".", so a second "@" fails here.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (i == arroba)
            continue;
        if (!LetraMinuscula(c) && !Digito(c) && c != QLatin1Char('-') && c != QLatin1Char('_') &&
            c != QLatin1Char('.'))
            return false;
    }
    if (!LetraMinuscula(s.back()))
        return false;
    if (!LetraMinuscula(s.front()) && !Digito(s.front()))
        return false;
    // More than four characters after the "@".
    if (s.size() - (arroba + 1) <= 4)
        return false;
    if (s.contains(QLatin1String("@@")) || !s.contains(QLatin1Char('.')) || s.contains(QLatin1String("..")) ||
        s.contains(QLatin1String("@.")))
        return false;
    return !s.endsWith(QLatin1String("com.b"));
}

bool Email_Dominio_Valido(const QString& email) {
    if (email.isEmpty())
        return false;
    // Without a dot, lastIndexOf gives -1 and the whole address is taken as the domain, which
    // Dominio_Valido then looks up with a dot prepended.
    const QString tld = email.mid(email.lastIndexOf(QLatin1Char('.')) + 1);
    if (email.count(QLatin1Char('@')) != 1)
        return false;
    const QChar primeiro = email.front().toLower();
    const QChar ultimo = email.back().toLower();
    if (!LetraMinuscula(primeiro) && !Digito(primeiro))
        return false;
    if (!LetraMinuscula(ultimo))
        return false;
    return Dominio_Valido(tld) && email.size() >= 6;
}

bool Dominio_Valido(const QString& dominio) {
    QString d = dominio;
    if (!d.startsWith(QLatin1Char('.')))
        d.prepend(QLatin1Char('.'));
    // A domain shorter than three characters including its dot, such as "" or "x", is refused
    // before the search.
    if (d.size() < 3)
        return false;
    return ListaDominios().contains(d.toUpper());
}

void Filtra_Tecla_Numero(const QString& textoAtual, int& tecla, bool somenteInteiros) {
    // Key codes are compared with character codes, so '0' to '9' and 8 pass untouched.
    const bool digito = tecla >= '0' && tecla <= '9';
    if (digito || tecla == 8)
        return;
    // A comma passes only in decimal boxes and only while the box has none yet, so a second comma
    // is refused.
    if (tecla == ',' && !somenteInteiros && !textoAtual.contains(QLatin1Char(',')))
        return;
    tecla = 0;
}

}  // namespace vestrel
