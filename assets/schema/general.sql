-- The general database: what outlives a financial year. The column types are explained in year.sql.

CREATE TABLE FinancialYear (
    YearCode    TEXT COLLATE NOCASE,
    OpeningYear INTEGER,
    ClosingYear INTEGER,
    MaxYear     INTEGER,
    MinYear     INTEGER
);

CREATE TABLE UsersProfile (
    UserCode       INTEGER,
    UserName       TEXT,
    Password       TEXT,
    Remarks        TEXT COLLATE NOCASE,
    ReportPassword TEXT
);

-- GeneralSettings is made by the schema upgrade.
