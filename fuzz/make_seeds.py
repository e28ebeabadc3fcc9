#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/ (Python 3 standard library only).

    fuzz/make_seeds.py <template logbook>    (build/Scripts/DataBaseScript.db)

The logbook seeds are rebuilt with 512-byte pages so that they stay small; run it again after a
change of the template."""
import os
import shutil
import sqlite3
import struct
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")


def seed(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def config_seeds():
    seed("config", "complet", "[Application]\nDBName=/home/tireur/Carnets/carnet été.db\n"
         "DirDatas=/home/tireur/Carnets\nTriSesssionsAsc=0\nExitAppli=1\nSizeNotes=12\n")
    seed("config", "windows", b"\xef\xbb\xbf[Application]\r\nDBName=C:\\Users\\tireur\\carnet.db\r\n"
         b"DirDatas=C:\\Users\\tireur\r\nTriSesssionsAsc=1\r\nExitAppli=0\r\nSizeNotes=9\r\n")
    seed("config", "desordre", "; commentaire\n[Autre]\nDBName=ailleurs\n[ application ]\n"
         "sizenotes = 99\nDBName=\nDBName=second\nExitAppli=non\n[Application\n")


def input_rule_seeds():
    for name, head, text in [("virgule", b"\x01\x00\x02\x01", "12,5"), ("point", b"\x00\x03\x00\x00", " 12.5 "),
                             ("limite", b"\x00\x0b\x00\x00", "-2147483648"), ("trop", b"\x00\x00\x00\x00", "2147483648"),
                             ("capitale", b"\x00\x01\x01\x03", "  berne\t"), ("accent", b"\x01\x02\x00\x05", "école ß ﬁ"),
                             ("exposant", b"\x01\x00\x00\x00", "1,5e-3")]:
        seed("inputrules", name, head + text.encode("utf-16-le"))


def date_seeds():
    for name, text in [("fr", "31/05/2025"), ("iso", "2025-05-31"), ("iso-heure", "2025-05-31 10:00:00.250"),
                       ("us", "5/31/25"), ("de", "31.05.2025"), ("court", "1-1-1"), ("heure", "10:30")]:
        seed("dates", name, text)
    seed("dates", "julien", struct.pack("<d", 2460826.5))


def calc_seeds():
    # Bytes below 100 are digits; 100..189 are the other keys, by value modulo 9:
    # 0 back, 1 equals, 2 clear, 3 multiply, 4 add, 5 subtract, 6 decimal, 7 divide, 8 percent.
    digits = lambda s: bytes(int(c) for c in s)
    add, sub, mul, div, eq, pct, dec, back, clear = 103, 104, 102, 106, 100, 107, 105, 108, 101
    seed("calc", "addition", b"\x01" + digits("12") + bytes([add]) + digits("3") + bytes([eq]))
    seed("calc", "pourcent", b"\x00" + digits("200") + bytes([add]) + digits("10") + bytes([pct]))
    seed("calc", "chaine", b"\x01" + digits("15") + bytes([dec]) + digits("5") + bytes([mul]) + digits("2")
         + bytes([sub]) + digits("4") + bytes([div]) + digits("0") + bytes([eq, back, clear]))
    seed("calc", "capacite", b"\x01" + digits("1000000000000000") + bytes([mul]) + digits("1000000000000000")
         + bytes([eq]))


def logbook_seeds(template):
    work = tempfile.mkdtemp()
    try:
        def small(name, statements):
            path = os.path.join(work, name)
            shutil.copy(template, path)
            db = sqlite3.connect(path)
            db.executescript(statements)
            db.commit()
            db.execute("PRAGMA page_size = 512")
            db.execute("VACUUM")
            db.close()
            with open(path, "rb") as f:
                seed("logbook", name, f.read())

        small("vide.db", "")
        small("petit.db", """
            INSERT INTO T_ARMES (F_marque, F_modele, F_rang, F_maxtirdecuivrant, F_maxtirdecarbonant,
                                 F_maxtirmoderateur, F_color) VALUES ('SAKO', 'TRG 42', 'A', 100, 200, 300, 255),
                                ('TIKKA', 'T3x', 'B', 0, 0, 0, 8421504);
            INSERT INTO T_STANDS (F_name, F_ville) VALUES ('STAND DE BEAUNE', 'Beaune');
            INSERT INTO T_MUNITIONS (F_fabriquant, F_reference, F_prixunitaire) VALUES ('LAPUA', 'SCENAR', 1.25);
            INSERT INTO T_OPTIQUES (F_marque, F_modele) VALUES ('SCHMIDT', 'PM II');
            INSERT INTO T_SESSIONS (F_date, F_idarme, F_idmunition, F_idstand, F_idepreuve, F_tirs, F_mds,
                                    F_idoptique, F_decuivrant, F_meteo, F_temperature, F_vent, F_resultat) VALUES
                (2460797.5, 1, 1, 1, 1, 120, 1, 1, 0, 'Soleil', '20', 'Nul', 'Groupement 1 MOA'),
                (2460798.5, 1, 1, 1, 2, 80, 0, -1, 1, 'Pluie', '12', 'Fort', ''),
                ('2025-05-02 10:00:00', 2, 9, 1, 3, 10, 0, -1, 0, '', '', '', 'date en texte'),
                (45000.0, 2, 1, 5, 1, 5, 1, 1, 0, NULL, NULL, NULL, NULL);
            INSERT INTO T_NOTES (F_name, F_note, F_epingle, F_date) VALUES ('Note', 'texte', 1, 2460797.5);
            """)
        small("bizarre.db", """
            INSERT INTO T_ARMES (F_marque, F_modele, F_rang, F_color, F_maxtirdecuivrant)
                VALUES ('O''HARA', '''); DROP TABLE T_ARMES; --', NULL, 99999999999, 'beaucoup');
            INSERT INTO T_MUNITIONS (F_fabriquant, F_reference, F_prixunitaire) VALUES (NULL, 'x', 1e308);
            INSERT INTO T_SESSIONS (F_date, F_idarme, F_idmunition, F_tirs, F_resultat) VALUES
                (1e308, 1, 1, 9223372036854775807, X'00FF'),
                ('pas une date', 1, 1, 'douze', 'ж'),
                (-1e308, 1, NULL, -2147483649, NULL);
            """)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    config_seeds()
    input_rule_seeds()
    date_seeds()
    calc_seeds()
    logbook_seeds(sys.argv[1])
