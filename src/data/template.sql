-- SPDX-License-Identifier: GPL-3.0-or-later
-- The template logbook. Every new logbook is a byte-for-byte copy of the database built from this
-- script, so this is the one place where the tables are defined.
--
-- Keys are AUTOINCREMENT so that a deleted row's key is never handed out again: a session that
-- still refers to a deleted entry can never end up pointing at a new one.
-- Dates are REAL Julian day numbers.

CREATE TABLE T_ARMES (
    F_idx               INTEGER PRIMARY KEY AUTOINCREMENT,
    F_marque            TEXT    NOT NULL DEFAULT '',
    F_modele            TEXT    NOT NULL DEFAULT '',
    F_type              TEXT    DEFAULT '',
    F_calibre           TEXT    DEFAULT '',
    F_dateachat         REAL,
    F_longueurcanon     INTEGER DEFAULT 0,
    F_pasrayures        INTEGER DEFAULT 0,
    F_optique           INTEGER DEFAULT 0,
    F_mds               INTEGER DEFAULT 0,
    F_maxtirdecuivrant  INTEGER DEFAULT 0,
    F_maxtirdecarbonant INTEGER DEFAULT 0,
    F_maxtirmoderateur  INTEGER DEFAULT 0,
    F_rang              TEXT    DEFAULT 'A',
    F_color             INTEGER DEFAULT 8421504,
    F_observations      TEXT    DEFAULT ''
);

CREATE TABLE T_SESSIONS (
    F_idx           INTEGER PRIMARY KEY AUTOINCREMENT,
    F_date          REAL    NOT NULL,
    F_idarme        INTEGER NOT NULL,
    F_idmunition    INTEGER DEFAULT -1,
    F_idstand       INTEGER DEFAULT -1,
    F_idepreuve     INTEGER DEFAULT -1,
    F_tirs          INTEGER DEFAULT 0,
    F_mds           INTEGER DEFAULT 0,
    F_idoptique     INTEGER DEFAULT -1,
    F_decuivrant    INTEGER DEFAULT 0,
    F_decarbonnant  INTEGER DEFAULT 0,
    F_cleanemds     INTEGER DEFAULT 0,
    F_meteo         TEXT    DEFAULT '',
    F_temperature   TEXT    DEFAULT '',
    F_vent          TEXT    DEFAULT '',
    F_resultat      TEXT    DEFAULT ''
);

CREATE TABLE T_MUNITIONS (
    F_idx             INTEGER PRIMARY KEY AUTOINCREMENT,
    F_fabriquant      TEXT DEFAULT '',
    F_reference       TEXT DEFAULT '',
    F_calibre         TEXT DEFAULT '',
    F_poidsballe      REAL DEFAULT 0,
    F_velocite        REAL DEFAULT 0,
    F_balistique      REAL DEFAULT 0,
    F_energie         INTEGER DEFAULT 0,
    F_balle           TEXT DEFAULT '',
    F_typeballe       TEXT DEFAULT '',
    F_amorce          TEXT DEFAULT '',
    F_poudre          TEXT DEFAULT '',
    F_poidspoudre     REAL DEFAULT 0,
    F_longueurtotale  REAL DEFAULT 0,
    F_longueuretui    REAL DEFAULT 0,
    F_prixunitaire    REAL DEFAULT 0,
    F_fcttrainee      TEXT DEFAULT 'G1'
);

CREATE TABLE T_OPTIQUES (
    F_idx               INTEGER PRIMARY KEY AUTOINCREMENT,
    F_marque            TEXT DEFAULT '',
    F_modele            TEXT DEFAULT '',
    F_hauteur           INTEGER DEFAULT 0,
    F_zoom              TEXT DEFAULT '',
    F_dateachat         REAL,
    F_reticule          TEXT DEFAULT '',
    F_planfocal         TEXT DEFAULT '',
    F_illumination      INTEGER DEFAULT 0,
    F_typereglage       TEXT DEFAULT 'MOA',
    F_valeurreglage100  TEXT DEFAULT ''
);

CREATE TABLE T_STANDS (
    F_idx          INTEGER PRIMARY KEY AUTOINCREMENT,
    F_name         TEXT DEFAULT '',
    F_adresse      TEXT DEFAULT '',
    F_departement  INTEGER DEFAULT 0,
    F_ville        TEXT DEFAULT '',
    F_pays         TEXT DEFAULT '',
    F_telephone    TEXT DEFAULT ''
);

CREATE TABLE T_EPREUVES (
    F_idx      INTEGER PRIMARY KEY AUTOINCREMENT,
    F_epreuve  TEXT DEFAULT ''
);

CREATE TABLE T_NOTES (
    F_idx      INTEGER PRIMARY KEY AUTOINCREMENT,
    F_name     TEXT DEFAULT '',
    F_note     TEXT DEFAULT '',
    F_epingle  INTEGER DEFAULT 0,
    F_date     REAL
);

-- The register of controlled sessions, the shooter's file and the authorisations. A logbook made
-- before them gets them from the register's first write (same definitions).
CREATE TABLE T_CONTROLES (
    F_idx           INTEGER PRIMARY KEY AUTOINCREMENT,
    F_idsession     INTEGER NOT NULL UNIQUE,  -- T_SESSIONS.F_idx of the controlled session
    F_controleur    VARCHAR(60) NOT NULL,     -- who controlled and signed
    F_club          VARCHAR(100),             -- the club (name, federation number)
    F_observations  VARCHAR(150)
);

-- Keys: nom, prenom, licence, club, datecertificat, finlicence, datedemande (dates: the REAL
-- Julian day written as text; datedemande is the planned date of a first application).
CREATE TABLE T_TIREUR (F_cle VARCHAR(40) PRIMARY KEY, F_valeur TEXT);

CREATE TABLE T_AUTORISATIONS (
    F_idx        INTEGER PRIMARY KEY AUTOINCREMENT,
    F_libelle    VARCHAR(100) NOT NULL,
    F_idarme     INTEGER NOT NULL DEFAULT -1,  -- weapon concerned, -1 for none or several
    F_datedebut  REAL NOT NULL,
    F_datefin    REAL NOT NULL
);

-- Documents kept inside the logbook (authorisations, invoices, photos, targets…), attached to a
-- weapon or a session. A logbook made before them gets the table from the first document added.
CREATE TABLE T_DOCUMENTS (
    F_idx        INTEGER PRIMARY KEY AUTOINCREMENT,
    F_idarme     INTEGER NOT NULL DEFAULT -1,  -- T_ARMES.F_idx, or -1
    F_idsession  INTEGER NOT NULL DEFAULT -1,  -- T_SESSIONS.F_idx, or -1
    F_genre      VARCHAR(20) NOT NULL,         -- autorisation, facture, licence, certificat, photo, cible, autre
    F_nom        VARCHAR(200) NOT NULL,
    F_date       REAL,
    F_mime       VARCHAR(80),
    F_taille     INTEGER NOT NULL,
    F_contenu    BLOB NOT NULL
);

-- The ammunition stock: what came in or went out otherwise than by shooting (a negative quantity
-- for rounds given away, sold or lost), the counts of the safe, and the level under which to buy
-- again. A logbook made before them gets them from the stock's first write (same definitions).
CREATE TABLE T_ACHATS (
    F_idx          INTEGER PRIMARY KEY AUTOINCREMENT,
    F_date         REAL NOT NULL,
    F_idmunition   INTEGER NOT NULL,   -- T_MUNITIONS.F_idx
    F_quantite     INTEGER NOT NULL,   -- rounds
    F_prixtotal    REAL,
    F_fournisseur  VARCHAR(100),
    F_lot          VARCHAR(40),
    F_observations VARCHAR(150)
);

CREATE TABLE T_INVENTAIRES (
    F_idx        INTEGER PRIMARY KEY AUTOINCREMENT,
    F_date       REAL NOT NULL,
    F_idmunition INTEGER NOT NULL,
    F_quantite   INTEGER NOT NULL      -- rounds counted that day
);

CREATE TABLE T_SEUILS (
    F_idmunition INTEGER PRIMARY KEY,
    F_seuil      INTEGER NOT NULL      -- warn below
);

-- A weapon's legal and insurance file. A logbook made before it gets the table from the first
-- file saved.
CREATE TABLE T_FICHES (
    F_idarme        INTEGER PRIMARY KEY,  -- T_ARMES.F_idx
    F_categorie     VARCHAR(20),          -- as the national reference writes it: "B 1°", "C 1° b)"
    F_refrga        VARCHAR(12),          -- the model's reference in the national reference
    F_numserie      VARCHAR(60),
    F_numsia        VARCHAR(40),          -- the weapon's number in the online rack
    F_statutsia     CHAR(1),              -- 'C', 'P' or NULL when unknown
    F_prixachat     REAL,
    F_vendeur       VARCHAR(100),
    F_valeur        REAL,                 -- value to insure
    F_datecession   REAL,                 -- handed on: when, to whom
    F_cessionnaire  VARCHAR(100),
    F_observations  VARCHAR(250)
);

-- Scores: how each event is shot and scored, a session's series and its groups.
CREATE TABLE T_FORMATS (F_idepreuve INTEGER PRIMARY KEY,
  F_series INTEGER NOT NULL, F_coups INTEGER NOT NULL,
  F_decimal INTEGER NOT NULL DEFAULT 0, F_maxcoup REAL NOT NULL DEFAULT 10);
CREATE TABLE T_SCORES (F_idx INTEGER PRIMARY KEY AUTOINCREMENT,
  F_idsession INTEGER NOT NULL, F_serie INTEGER NOT NULL,
  F_points REAL NOT NULL, F_mouches INTEGER DEFAULT 0,
  UNIQUE (F_idsession, F_serie));
CREATE TABLE T_GROUPEMENTS (F_idx INTEGER PRIMARY KEY AUTOINCREMENT,
  F_idsession INTEGER NOT NULL, F_distance REAL NOT NULL,
  F_taille REAL NOT NULL, F_coups INTEGER);

-- Sessions of one weapon over a period, in date order; covers the statistics (shots, moderator).
CREATE INDEX IX_SESSIONS_ARME_DATE ON T_SESSIONS (F_idarme, F_date, F_tirs, F_mds);
-- The latest cleaning of each kind for one weapon (maintenance counters).
CREATE INDEX IX_SESSIONS_ARME_DECUIVRANT ON T_SESSIONS (F_idarme, F_decuivrant, F_date);
CREATE INDEX IX_SESSIONS_ARME_DECARBONNANT ON T_SESSIONS (F_idarme, F_decarbonnant, F_date);
CREATE INDEX IX_SESSIONS_ARME_CLEANEMDS ON T_SESSIONS (F_idarme, F_cleanemds, F_date);
-- Replacing or clearing the references to a catalog entry.
CREATE INDEX IX_SESSIONS_MUNITION ON T_SESSIONS (F_idmunition);
CREATE INDEX IX_SESSIONS_STAND ON T_SESSIONS (F_idstand);
CREATE INDEX IX_SESSIONS_EPREUVE ON T_SESSIONS (F_idepreuve);
CREATE INDEX IX_SESSIONS_OPTIQUE ON T_SESSIONS (F_idoptique);
-- The orders in which the lists are shown.
CREATE INDEX IX_ARMES_ORDRE ON T_ARMES (F_rang, F_marque, F_modele);
CREATE INDEX IX_NOTES_ORDRE ON T_NOTES (F_epingle DESC, F_date DESC, F_name);

-- A few common sport-shooting events to start with.
INSERT INTO T_EPREUVES (F_epreuve) VALUES
    ('10 m Carabine'),
    ('10 m Pistolet'),
    ('25 m Pistolet standard'),
    ('25 m Pistolet vitesse olympique'),
    ('50 m Carabine 3 positions'),
    ('50 m Carabine 60 balles couché'),
    ('50 m Pistolet'),
    ('300 m Carabine'),
    ('Benchrest 100 m'),
    ('F-Class 300 m'),
    ('Silhouettes métalliques'),
    ('Tir aux armes réglementaires 200 m'),
    ('Entraînement libre');

