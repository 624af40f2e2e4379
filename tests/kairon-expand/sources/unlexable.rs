const BROKEN: &str = "no end;
