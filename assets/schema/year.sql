-- The database of one financial year.
--
-- CURRENCY is a whole number of ten-thousandths, DATE is yyyy-mm-dd, TIME is hh:mm and BOOLEAN is 0 or 1.
-- The program keeps codes unique itself; the indexes are there for speed.

-- The year and the firm

CREATE TABLE YearCode (
    YearCode    TEXT COLLATE NOCASE,
    OpeningYear INTEGER,
    ClosingYear INTEGER
);

CREATE TABLE FirmDetails (
    FirmCode INTEGER,
    FirmName TEXT COLLATE NOCASE,
    Address1 TEXT COLLATE NOCASE,
    Address2 TEXT COLLATE NOCASE,
    Place    TEXT COLLATE NOCASE,
    PhoneNo  TEXT COLLATE NOCASE,
    KSTNo    TEXT COLLATE NOCASE,
    CSTNo    TEXT COLLATE NOCASE
);

CREATE TABLE AlertSettings (
    Code        INTEGER,
    Particulars TEXT COLLATE NOCASE,
    AlertDate   DATE
);

-- Masters

CREATE TABLE VehicleTypes (
    Code       INTEGER,
    Name       TEXT COLLATE NOCASE,
    ExcessMilk BOOLEAN
);
CREATE INDEX VehicleTypes_By_Code ON VehicleTypes (Code);

CREATE TABLE VehicleRegNo (
    Code                INTEGER,
    Name                TEXT COLLATE NOCASE,
    StdKgsPerLoad       INTEGER,
    Cut_Off_Excess_Milk INTEGER,
    IsCalculate_On_Individual_Kgs_If_Kgs_Below_Standard_Kgs BOOLEAN
);
CREATE INDEX VehicleRegNo_By_Code ON VehicleRegNo (Code);

CREATE TABLE DestinationDetails (
    Code            INTEGER,
    Name            TEXT COLLATE NOCASE,
    CustomerName    TEXT COLLATE NOCASE,
    CustomerAddress TEXT COLLATE NOCASE,
    Place           TEXT COLLATE NOCASE
);
CREATE INDEX DestinationDetails_By_Code ON DestinationDetails (Code);

CREATE TABLE TollgateNames (
    Code   INTEGER,
    Name   TEXT COLLATE NOCASE,
    Amount CURRENCY
);
CREATE INDEX TollgateNames_By_Code ON TollgateNames (Code);

CREATE TABLE RouteDetails (
    Code              INTEGER,
    Name              TEXT COLLATE NOCASE,
    ReturnRoute       TEXT COLLATE NOCASE,
    TotalKms          INTEGER,
    RatePerKM         CURRENCY,
    RatePerKG         CURRENCY,
    ReturnAmount      CURRENCY,
    DestinationCode   INTEGER,
    Default_Rate_Type TEXT COLLATE NOCASE
);
CREATE INDEX RouteDetails_By_Code ON RouteDetails (Code);
CREATE INDEX RouteDetails_By_DestinationCode ON RouteDetails (DestinationCode);

CREATE TABLE RouteDetails_Tollgate (
    ParentCode   INTEGER,
    SlNo         INTEGER,
    TollgateCode INTEGER
);
CREATE INDEX RouteDetails_Tollgate_By_ParentCode ON RouteDetails_Tollgate (ParentCode);
CREATE INDEX RouteDetails_Tollgate_By_TollgateCode ON RouteDetails_Tollgate (TollgateCode);

-- Bills

CREATE TABLE Bill (
    Code                           INTEGER,
    BillNo                         INTEGER,
    PeriodFrom                     DATE,
    PeriodTo                       DATE,
    Periods                        TEXT COLLATE NOCASE,
    VehicleRegNoCode               INTEGER,
    DestinationCode                INTEGER,
    VehicleTypeCode                INTEGER,
    TotalKms                       INTEGER,
    TotalAmount                    CURRENCY,
    Total_Bill_Tollgate_Amount     CURRENCY,
    Total_Bill_BillTollgate_Amount CURRENCY,
    TotalAmount_Tollgate           CURRENCY,
    TotalAmount_Halting            CURRENCY,
    TotalAmount_Other              CURRENCY,
    IsBillAmountCleared            BOOLEAN,
    IsTollgateAmountCleared        BOOLEAN,
    IsHaltingAmountCleared         BOOLEAN,
    IsOtherAmountCleared           BOOLEAN,
    GrandTotal                     CURRENCY,
    Remarks                        TEXT COLLATE NOCASE,
    Cancelled                      BOOLEAN
);
CREATE INDEX Bill_By_Code ON Bill (Code);
CREATE INDEX Bill_By_BillNo ON Bill (BillNo);
CREATE INDEX Bill_For_List ON Bill (BillNo, PeriodFrom, VehicleRegNoCode, DestinationCode, Code);
CREATE INDEX Bill_For_Vehicle_Summary ON Bill
    (PeriodFrom, PeriodTo, VehicleRegNoCode, Cancelled, DestinationCode, TotalKms, TotalAmount, BillNo);
CREATE INDEX Bill_By_VehicleRegNoCode ON Bill (VehicleRegNoCode);
CREATE INDEX Bill_By_DestinationCode ON Bill (DestinationCode);
CREATE INDEX Bill_By_VehicleTypeCode ON Bill (VehicleTypeCode);

CREATE TABLE BillDetails (
    Code                   INTEGER,
    BillCode               INTEGER,
    RouteName              TEXT COLLATE NOCASE,
    TripDate               DATE,
    DCNo                   TEXT COLLATE NOCASE,
    TotalKms               INTEGER,
    RatePerKM              CURRENCY,
    Amount                 CURRENCY,
    TotalMilk              INTEGER,
    StdKgsPerLoad          INTEGER,
    ExcessMilk             INTEGER,
    Cut_Off_Excess_Milk    INTEGER,
    Calculated_Excess_Milk INTEGER,
    ExcessLoadAmount       CURRENCY,
    TotalAmount            CURRENCY,
    Default_Rate_Type      TEXT COLLATE NOCASE,
    IsCalculate_On_Individual_Kgs_If_Kgs_Below_Standard_Kgs BOOLEAN,
    Bill_Tollgate_Amount   CURRENCY,
    ReturnType             BOOLEAN,
    EntryOrder             INTEGER,
    RouteCode              INTEGER
);
CREATE INDEX BillDetails_By_BillCode ON BillDetails (BillCode);
CREATE INDEX BillDetails_By_RouteCode ON BillDetails (RouteCode) WHERE RouteCode IS NOT NULL;

CREATE TABLE TollgateDetails (
    Code         INTEGER,
    BillCode     INTEGER,
    SlNo         TEXT COLLATE NOCASE,
    RouteName    TEXT COLLATE NOCASE,
    DCNo         TEXT COLLATE NOCASE,
    TripDate     DATE,
    TollgateName TEXT COLLATE NOCASE,
    Amount       CURRENCY,
    TotalAmount  CURRENCY
);
CREATE INDEX TollgateDetails_By_BillCode ON TollgateDetails (BillCode);

CREATE TABLE HaltingDetails (
    Code                  INTEGER,
    BillCode              INTEGER,
    RouteName             TEXT COLLATE NOCASE,
    HaltingDate           DATE,
    HaltingInDate         DATE,
    HaltingInTime         TIME,
    HaltingOutDate        DATE,
    HaltingOutTime        TIME,
    StandardHours         INTEGER,
    Duration_Total_Day    TEXT COLLATE NOCASE,
    Duration_Total_Hour   TEXT COLLATE NOCASE,
    Duration_Halting_Day  TEXT COLLATE NOCASE,
    Duration_Halting_Hour TEXT COLLATE NOCASE,
    DiffMinutes           INTEGER,
    RatePerHour           CURRENCY,
    Amount                CURRENCY
);
CREATE INDEX HaltingDetails_By_BillCode ON HaltingDetails (BillCode);

CREATE TABLE OtherDetails (
    Code                   INTEGER,
    BillCode               INTEGER,
    RouteName              TEXT COLLATE NOCASE,
    TripDate               DATE,
    DCNo                   TEXT COLLATE NOCASE,
    TotalKms               INTEGER,
    RatePerKM              CURRENCY,
    Amount                 CURRENCY,
    TotalMilk              INTEGER,
    StdKgsPerLoad          INTEGER,
    ExcessMilk             INTEGER,
    Cut_Off_Excess_Milk    INTEGER,
    Calculated_Excess_Milk INTEGER,
    ExcessLoadAmount       CURRENCY,
    TotalAmount            CURRENCY,
    ReturnType             BOOLEAN,
    EntryOrder             INTEGER
);
CREATE INDEX OtherDetails_By_BillCode ON OtherDetails (BillCode);

CREATE TABLE Bill_Attachments (
    ParentCode INTEGER,
    RefName    TEXT COLLATE NOCASE,
    FileName   TEXT COLLATE NOCASE,
    -- The size and hash of the stored file, by which the store tells it from another file of that name.
    Seal       TEXT
);
CREATE INDEX Bill_Attachments_By_ParentCode ON Bill_Attachments (ParentCode);

-- The token of the attachment store's last committed change.
CREATE TABLE Attachment_Commit (
    Token INTEGER
);
INSERT INTO Attachment_Commit (Token) VALUES (0);

-- Receipts and payments

CREATE TABLE Receipt (
    Code             INTEGER,
    ReceiptNo        INTEGER,
    BillCode         INTEGER,
    BillNo           INTEGER,
    BillAmount       CURRENCY,
    TDS              CURRENCY,
    EductCess        CURRENCY,
    BillCharge       CURRENCY,
    OtherCharges     CURRENCY,
    TotalAmount      CURRENCY,
    Remarks          TEXT COLLATE NOCASE,
    TotalKms         INTEGER,
    PeriodFrom       DATE,
    PeriodTo         DATE,
    VehicleRegNoCode INTEGER,
    DestinationCode  INTEGER
);
CREATE INDEX Receipt_By_Code ON Receipt (Code);
CREATE INDEX Receipt_By_BillCode ON Receipt (BillCode);
CREATE INDEX Receipt_For_Bill_Details ON Receipt (BillCode, TDS, OtherCharges, TotalAmount, Remarks);
CREATE INDEX Receipt_By_VehicleRegNoCode ON Receipt (VehicleRegNoCode);
CREATE INDEX Receipt_By_DestinationCode ON Receipt (DestinationCode);

CREATE TABLE PayMode (
    Code        INTEGER,
    PayModeDate DATE,
    Amount      CURRENCY,
    PAYMODE     TEXT COLLATE NOCASE,
    BankName    TEXT COLLATE NOCASE,
    ChequeNo    TEXT COLLATE NOCASE,
    ChequeDate  DATE,
    Remarks     TEXT COLLATE NOCASE
);
CREATE INDEX PayMode_By_Code ON PayMode (Code);

CREATE TABLE PayModeDetails (
    PayModeCode      INTEGER,
    BillCode         INTEGER,
    BillNo           INTEGER,
    BilledAmount     CURRENCY,
    ReceiptCode      INTEGER,
    ReceiptNo        INTEGER,
    ReceiptAmount    CURRENCY,
    VehicleRegNoCode INTEGER,
    DestinationCode  INTEGER,
    TotalKms         INTEGER,
    PeriodFrom       DATE,
    PeriodTo         DATE
);
CREATE INDEX PayModeDetails_By_PayModeCode ON PayModeDetails (PayModeCode);
CREATE INDEX PayModeDetails_In_Period_Order ON PayModeDetails (PayModeCode, PeriodFrom);
CREATE INDEX PayModeDetails_By_BillCode ON PayModeDetails (BillCode);
CREATE INDEX PayModeDetails_By_ReceiptCode ON PayModeDetails (ReceiptCode);
CREATE INDEX PayModeDetails_By_VehicleRegNoCode ON PayModeDetails (VehicleRegNoCode);
CREATE INDEX PayModeDetails_By_DestinationCode ON PayModeDetails (DestinationCode);

-- Work tables, emptied and refilled before a report is printed

CREATE TABLE ReportBillDetails (
    PayModeCode      INTEGER,
    PayModeDate      DATE,
    PayModeAmount    CURRENCY,
    Amount           CURRENCY,
    PeriodFrom       DATE,
    PeriodTo         DATE,
    VehicleRegNoCode INTEGER,
    DestinationCode  INTEGER,
    BillNo           INTEGER,
    TotalKms         INTEGER,
    BillAmount       CURRENCY,
    TDS              CURRENCY,
    OtherCharges     CURRENCY,
    AmountPassed     CURRENCY,
    Remarks          TEXT COLLATE NOCASE,
    PayMode          TEXT COLLATE NOCASE,
    ChequeDate       TEXT COLLATE NOCASE,
    ChequeNo         TEXT COLLATE NOCASE,
    BankName         TEXT COLLATE NOCASE,
    Amount_Tollgate  INTEGER,
    Amount_Halting   INTEGER,
    Amount_Others    INTEGER
);
CREATE INDEX ReportBillDetails_By_VehicleRegNoCode ON ReportBillDetails (VehicleRegNoCode);
CREATE INDEX ReportBillDetails_By_DestinationCode ON ReportBillDetails (DestinationCode);

CREATE TABLE ReportBillStatus (
    PeriodFrom       DATE,
    PeriodTo         DATE,
    VehicleRegNoCode INTEGER,
    BillNo           INTEGER,
    TotalKms         INTEGER,
    Amount_Bill      CURRENCY,
    Status_Bill      TEXT COLLATE NOCASE,
    Amount_Tollgate  CURRENCY,
    Status_Tollgate  TEXT COLLATE NOCASE,
    Amount_Halting   CURRENCY,
    Status_Halting   TEXT COLLATE NOCASE,
    Amount_Others    CURRENCY,
    Status_Others    TEXT COLLATE NOCASE
);
CREATE INDEX ReportBillStatus_By_VehicleRegNoCode ON ReportBillStatus (VehicleRegNoCode);
