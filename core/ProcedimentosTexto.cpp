#include "core/ProcedimentosTexto.h"

namespace vestrel {
namespace {

// The top-level domains, each preceded by a dot, upper case, in the historical order
// (TV stands twice). Searched as one text.
const QString& ListaDominios() {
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

// The character that replaces c in Tira_Acentos, or c itself.
QChar SemAcento(QChar c) {
    switch (c.unicode()) {
        case u'À':
        case u'Á':
        case u'Â':
        case u'Ã':
        case u'Ä':
            return QLatin1Char('A');
        case u'à':
        case u'á':
        case u'â':
        case u'ã':
        case u'ä':
            return QLatin1Char('a');
        case u'È':
        case u'É':
        case u'Ê':
        case u'Ë':
            return QLatin1Char('E');
        case u'è':
        case u'é':
        case u'ê':
        case u'ë':
            return QLatin1Char('e');
        case u'Ì':
        case u'Í':
        case u'Î':
        case u'Ï':
            return QLatin1Char('I');
        case u'ì':
        case u'í':
        case u'î':
        case u'ï':
            return QLatin1Char('i');
        case u'Ò':
        case u'Ó':
        case u'Ô':
        case u'Õ':
        case u'Ö':
            return QLatin1Char('O');
        case u'ò':
        case u'ó':
        case u'ô':
        case u'õ':
        case u'ö':
            return QLatin1Char('o');
        case u'Ù':
        case u'Ú':
        case u'Û':
        case u'Ü':
            return QLatin1Char('U');
        case u'ù':
        case u'ú':
        case u'û':
        case u'ü':
            return QLatin1Char('u');
        case u'Ç':
            return QLatin1Char('C');
        case u'ç':
            return QLatin1Char('c');
        case u'\'':
            return QChar(u'´');
        default:
            return c;
    }
}

}  // namespace

QString Pasta_do_Arquivo(const QString& caminho) {
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    QString pasta;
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
    if (texto.indexOf(QLatin1Char('>'), menor + 1) >= 0) {
        // The closing ">" is expected to be the last character.
        texto = texto.mid(menor + 1, texto.size() - menor - 2);
    }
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
    if (d.size() < 3)
        return false;
    return ListaDominios().contains(d.toUpper());
}

void Filtra_Tecla_Numero(const QString& textoAtual, int& tecla, bool somenteInteiros) {
    const bool digito = tecla >= '0' && tecla <= '9';
    if (digito || tecla == 8)
        return;
    if (tecla == ',' && !somenteInteiros && !textoAtual.contains(QLatin1Char(',')))
        return;
    tecla = 0;
}

}  // namespace vestrel
